// The on-screen slide widget: one layout once a resize settles, a scaled
// picture meanwhile, and links that answer the mouse while other presses
// go to the parent.
#include "rendering/SlideViewTestSupport.h"

#include "platform/NotificationCenter.h"
#include "rendering/text/SlideTextElementView.h"
#include "views/SlideViewWidget.h"

#include <QTest>

namespace sm {
namespace {

// Fixture for one slide in one widget. A test calls show() first, which builds the deck, lays the
// slide out and paints it, and then reads or drives the widget; pointOverLink() needs that
// finished layout to hit-test against.
class SlideViewWidgetTest : public ::testing::Test {
protected:
    // The slide is configured before the widget appears, so the first paint already has content.
    // The assertion inside returns from this helper only, not from the calling test.
    void show(const QString& markdown, QSize size = QSize(640, 360))
    {
        deck = slideDeckFromText(markdown, QUrl::fromLocalFile(QStringLiteral("/tmp/")));
        presentation.boundTheme = test::builtInTheme(QStringLiteral("work"));
        presentation.boundTheme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
        widget.resize(size);
        widget.slideView().configureForSlide(deck->slides().front(), presentation, std::nullopt);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // Paints at once instead of waiting for the event loop, so tests start from a painted
        // slide.
        widget.repaint();
    }

    // A point of the widget over a visible link; none when there is none.
    std::optional<QPoint> pointOverLink() const
    {
        // Row by row in steps of two pixels, a quarter of the hit tests a full scan would need;
        // the answer is the topmost hit, and the leftmost within its row.
        for (int y = 0; y < widget.height(); y += 2)
            for (int x = 0; x < widget.width(); x += 2) {
                QPointF local;
                // The cast gives null both for no item and for an item that is not text, so one
                // check covers both. The link lookup takes the point that itemAtPoint() stored in
                // local, not the widget's.
                const auto* item = dynamic_cast<const SlideTextElementView*>(widget.slideView().itemAtPoint(QPointF(x, y), &local));
                if (item && item->linkAtPoint(local))
                    return QPoint(x, y);
            }
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so the widget goes before the presentation and the
    // deck it was configured with.
    SlideDeckPtr deck;
    test::TestPresentation presentation;
    SlideViewWidget widget;
};

TEST_F(SlideViewWidgetTest, AResizeLaysOutOnceWhenItSettles)
{
    show(QStringLiteral("# Title\n\n- one\n- two\n"));
    const int passes = widget.slideView().layoutPassCount();
    // The heights are cut to whole pixels: 393, 427, 461 and 495. Only the last size, 880 by 495,
    // is exactly 16:9, and it is the one checked below.
    for (int width : {700, 760, 820, 880}) {
        widget.resize(width, width * 9 / 16);
        QCoreApplication::processEvents();
        widget.repaint();
    }
    EXPECT_TRUE(widget.isResizing());
    EXPECT_EQ(widget.slideView().layoutPassCount(), passes) << "no layout while the size keeps changing";
    EXPECT_EQ(widget.slideView().frame().width(), 640);

    // The macro runs the event loop while it polls, which the widget needs to notice that the
    // resizing has stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isResizing(), 2000);
    widget.repaint();
    // Four resizes, one more pass: the sizes in between are never laid out.
    EXPECT_EQ(widget.slideView().layoutPassCount(), passes + 1);
    EXPECT_EQ(widget.slideView().frame().size(), QSizeF(880, 495));
    // The factor is the height over 720, here 0.6875.
    EXPECT_DOUBLE_EQ(widget.slideView().scalingFactor(), 495.0 / 720.0);
}

TEST_F(SlideViewWidgetTest, AClickOnALinkPostsOnceWithTheSlideViewAndOtherClicksGoToTheParent)
{
    show(QStringLiteral("Read [the notes](https://example.org/notes) now\n"));
    const std::optional<QPoint> link = pointOverLink();
    ASSERT_TRUE(link);

    std::vector<Notification> posted;
    // The callback appends to the list by reference; the list is declared first and so outlives
    // the observation.
    const Observation observation = NotificationCenter::defaultCenter().addObserver(
        OpenLinkNotification, nullptr, [&posted](const Notification& n) { posted.push_back(n); });

    QTest::mouseMove(&widget, *link);
    EXPECT_EQ(widget.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, *link);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].object, &widget.slideView());
    EXPECT_EQ(posted[0].userInfo.value(QStringLiteral("url")).toUrl(), QUrl(QStringLiteral("https://example.org/notes")));

    // Away from the link: the arrow, no notification, and the press is left
    // for the parent.
    const QPoint away(5, widget.height() - 5);
    QTest::mouseMove(&widget, away);
    EXPECT_NE(widget.cursor().shape(), Qt::PointingHandCursor);
    // Built by hand because the accepted flag must be read afterwards, which QTest::mouseClick
    // does not allow. Qt hands a mouse press to the parent widget when it is left unaccepted.
    QMouseEvent press(QEvent::MouseButtonPress, away, widget.mapToGlobal(away), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    EXPECT_FALSE(press.isAccepted());
    QTest::mouseClick(&widget, Qt::LeftButton, {}, away);
    EXPECT_EQ(posted.size(), 1u);

    // A double click opens nothing.
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, *link);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(SlideViewWidgetTest, ShowsTheSlidesPicture)
{
    show(QStringLiteral("# Title\n"));
    // A fixed pixel format makes the comparison with the opaque background colour exact.
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb background = widget.slideView().backgroundColor().rgb();
    EXPECT_EQ(shown.pixel(2, 2), background);
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += test::isInk(shown.pixel(x, y), background) ? 1 : 0;
    EXPECT_GT(ink, 100) << "the title is drawn";
}

} // namespace
} // namespace sm
