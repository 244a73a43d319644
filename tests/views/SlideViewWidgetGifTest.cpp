// An animated GIF on screen: the widget's slide view counts as shown while
// the widget is visible, the shared clock advances the GIF, and pictures of
// the widget taken half a second apart differ only inside the GIF.
#include "foundation/Services.h"
#include "model/SlideDisplayMode.h"
#include "rendering/GifTestFiles.h"
#include "rendering/SlideViewTestSupport.h"

#include "rendering/media/GifFrameClock.h"
#include "rendering/media/SlideMediaElementView.h"
#include "rendering/media/SlideMediaGifView.h"
#include "views/SlideViewWidget.h"

#include <QTemporaryDir>
#include <QTest>

namespace sm {
namespace {

TEST(SlideViewWidgetGifTest, OnlyTheGifChangesAndOnlyWhileShown)
{
    QTemporaryDir folder;
    // Frames of 0.5 s: red, then blue, forever.
    ASSERT_TRUE(test::writeFile(folder.filePath(QStringLiteral("anim.gif")), test::gifData({{50, 0}, {50, 2}}, 0, 40, 30)));
    const SlideDeckPtr deck = slideDeckFromText(QStringLiteral("# Moving\n\n![inline](anim.gif)\n\nWords below.\n"),
                                                QUrl::fromLocalFile(folder.path() + QLatin1Char('/')));
    test::TestPresentation presentation;
    presentation.boundTheme = test::builtInTheme(QStringLiteral("work"));
    presentation.boundTheme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);

    SlideViewWidget widget;
    widget.slideView().setDisplayMode(SlideDisplayMode::Presentation);
    widget.resize(640, 360);
    widget.slideView().configureForSlide(deck->slides().front(), presentation, std::nullopt);
    SlideMediaGifView* gif = nullptr;
    for (SlideElementView* item : widget.slideView().slideElementViews())
        if (auto* group = qobject_cast<SlideMediaElementView*>(item))
            gif = qobject_cast<SlideMediaGifView*>(group->mediaViews().front().front());
    ASSERT_TRUE(gif);
    EXPECT_FALSE(gif->isFollowingClock()); // not on screen yet

    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(gif->isFollowingClock());
    EXPECT_TRUE(Services::current().frameClock().isRunning());

    const QImage first = widget.grab().toImage();
    const int firstFrame = gif->currentFrame();
    QTRY_VERIFY_WITH_TIMEOUT(gif->currentFrame() != firstFrame, 1500);
    const QImage second = widget.grab().toImage();
    ASSERT_EQ(first.size(), second.size());
    const QRect gifRect = test::ThemedSlide::placeOf(gif).toAlignedRect().adjusted(-1, -1, 1, 1);
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                ++(gifRect.contains(x, y) ? changedInside : changedOutside);
    EXPECT_GT(changedInside, 0);
    EXPECT_EQ(changedOutside, 0);

    widget.hide();
    EXPECT_FALSE(gif->isFollowingClock());
    EXPECT_FALSE(Services::current().frameClock().isRunning());
}

} // namespace
} // namespace sm
