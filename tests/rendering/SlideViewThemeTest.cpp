#include "SlideViewTestSupport.h"

#include "rendering/text/SlideTextElementView.h"
#include "themes/ThemeArgument.h"
#include "themes/builtin/LettersFromSwedenHeaderSpacing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace sm::test {
namespace {

QString fortyBullets()
{
    QString bullets;
    for (int i = 1; i <= 40; ++i)
        bullets += QStringLiteral("- Bullet number %1\n").arg(i);
    return bullets;
}

TEST(SlideViewThemeTest, AFitHeaderFillsTheContentWidthAtEverySize)
{
    std::map<int, std::pair<int, int>> ink;
    for (double width : {1280.0, 640.0}) {
        SCOPED_TRACE(width);
        ThemedSlide slide(QStringLiteral("# [fit] Hello\n"), {}, QSizeF(width, width * 9 / 16));
        ASSERT_EQ(slide.view.foregroundViews().size(), 1u);
        const SlideElementView* header = slide.view.foregroundViews().front();
        const QRectF place = ThemedSlide::placeOf(header);
        ink[int(width)] = inkColumns(slide.picture(), slide.view.backgroundColor().rgb(), int(place.top()), int(place.bottom()));
        // The text's advance fills the width within the padding exactly.
        const QSizeF content = header->intrinsicContentSizeForContainerSize(QSizeF(1e9, 1e9));
        EXPECT_NEAR(content.width(), place.width() - 2 * header->padding(), 3.0);
        EXPECT_GT(header->contentScale(), 1.0);
        if (width == 1280.0) {
            const EdgeInsets insets = slide.view.stylesheet()->contentInsets();
            // The first glyph's ink starts at the inset; the last glyph's
            // advance ends within the side bearing taken from the padding.
            EXPECT_NEAR(ink[1280].first, insets.left, 3.0);
            EXPECT_GT(ink[1280].second, width - insets.right - 3.0);
            EXPECT_LT(ink[1280].second, width - insets.right + 2 * header->sideBearing());
        }
    }
    EXPECT_NEAR(ink[640].first, ink[1280].first / 2.0, 2.0);
    EXPECT_NEAR(ink[640].second, ink[1280].second / 2.0, 2.0);
}

TEST(SlideViewThemeTest, FortyBulletsAreCutAtTheFooterOrShrunkToIt)
{
    for (bool autoScale : {false, true}) {
        SCOPED_TRACE(autoScale);
        ThemedSlide slide(QStringLiteral("footer: Intro\nautoscale: %1\n\n## Forty bullets\n\n").arg(autoScale ? "true" : "false") + fortyBullets());
        const auto foreground = slide.view.foregroundViews();
        ASSERT_EQ(foreground.size(), 2u);
        ASSERT_EQ(slide.view.footerViews().size(), 1u);
        const SlideElementView* list = foreground.back();
        const QRectF listPlace = ThemedSlide::placeOf(list);
        const QRectF footerPlace = ThemedSlide::placeOf(slide.view.footerViews().front());
        if (!autoScale) {
            EXPECT_EQ(list->contentScale(), 1.0);
            EXPECT_EQ(listPlace.bottom(), footerPlace.top());
        } else {
            EXPECT_LT(list->contentScale(), 0.5);
            // The lowest used content within a point of the footer's top raised by the bottom inset.
            const double lowerLimit = footerPlace.top() - slide.view.stylesheet()->contentInsets().bottom * slide.view.scalingFactor();
            EXPECT_NEAR(listPlace.bottom() - list->bottomUnusedSpace(), lowerLimit, 1.0);
        }
        // No ink of the list in the footer's rows left of the footer's text.
        const QImage image = slide.picture();
        const auto [left, right] = inkColumns(image, slide.view.backgroundColor().rgb(), int(footerPlace.top()), image.height());
        EXPECT_GE(left, int(footerPlace.left() + slide.view.footerViews().front()->padding()) - 3);
    }
}

TEST(SlideViewThemeTest, ABuildListKeepsItsFrameAtEveryStep)
{
    const QString text = QStringLiteral("build-lists: true\n\n## Build list\n\n- Step one\n- Step two\n- Step three\n");
    ThemedSlide first(text, {}, QSizeF(1280, 720), 0);
    ThemedSlide last(text, {}, QSizeF(1280, 720), 3);
    ASSERT_EQ(first.view.foregroundViews().size(), 2u);
    const auto* firstList = qobject_cast<const SlideTextElementView*>(first.view.foregroundViews().back());
    const auto* lastList = qobject_cast<const SlideTextElementView*>(last.view.foregroundViews().back());
    ASSERT_TRUE(firstList && lastList);
    EXPECT_EQ(firstList->frame(), lastList->frame());
    EXPECT_FALSE(firstList->isHidden());
    // At step 0 every item's text is there, hidden.
    EXPECT_EQ(firstList->text().string(), lastList->text().string());
    EXPECT_NE(firstList->text(), lastList->text());
}

TEST(SlideViewThemeTest, AJoinedFooterIsOneViewInTheForeground)
{
    const QString text = QStringLiteral("footer: Intro\nslidenumbers: true\n\n# One\n\n---\n\n# Two\n\n---\n\n# Three\n");
    {
        ThemedSlide slide(text, builtInTheme(QStringLiteral("scherzkeks")), QSizeF(1280, 720), std::nullopt, 2);
        ASSERT_EQ(slide.view.footerViews().size(), 1u);
        EXPECT_TRUE(slide.view.slideNumberViews().empty());
        const auto* footer = qobject_cast<const SlideTextElementView*>(slide.view.footerViews().front());
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->text().string(), QStringLiteral("3 \u2014 Intro"));
        EXPECT_EQ(footer->parentView(), slide.view.foregroundContainerView());
    }
    {
        ThemedSlide slide(text, {}, QSizeF(1280, 720), std::nullopt, 2);
        ASSERT_FALSE(slide.view.stylesheet()->consolidatedSlideNumberSuffix().has_value());
        ASSERT_EQ(slide.view.footerViews().size(), 1u);
        ASSERT_EQ(slide.view.slideNumberViews().size(), 1u);
        EXPECT_EQ(slide.view.footerViews().front()->parentView(), slide.view.containerView());
        // Footer first, then the number.
        EXPECT_EQ(slide.view.slideElementViews().back(), slide.view.slideNumberViews().front());
    }
}

TEST(SlideViewThemeTest, LettersFromSwedenSpacesFitHeadersByTheirDrawnSize)
{
    ThemedSlide slide(QStringLiteral("# [fit] Hi\n# [fit] Yo\n"), builtInTheme(QStringLiteral("letters from sweden")));
    const auto headers = slide.view.foregroundViews();
    ASSERT_EQ(headers.size(), 2u);
    const double s = slide.view.scalingFactor();
    const double spacing = LettersFromSwedenHeaderSpacing::spacingBetween(headers[0], headers[1]);
    // Headers this large are drawn above 300 points.
    EXPECT_EQ(spacing, -38.0);
    const double upperBaseline = ThemedSlide::placeOf(headers[0]).bottom() - headers[0]->distanceFromBottomToBaselineOrAttachment();
    const double lowerCapHeight = ThemedSlide::placeOf(headers[1]).top() + headers[1]->distanceFromTopToCapHeightOrAttachment();
    // Whole-point frames move each header by less than a point.
    EXPECT_NEAR(lowerCapHeight - upperBaseline, -spacing * s, 2.0);
}

TEST(SlideViewThemeTest, ALinkIsFoundAtItsPlaceOnTheSlide)
{
    ThemedSlide slide(QStringLiteral("## Links\n\n[Example](https://example.org/) and more words.\n"), {}, QSizeF(640, 360));
    ASSERT_EQ(slide.view.foregroundViews().size(), 2u);
    const auto* paragraph = qobject_cast<const SlideTextElementView*>(slide.view.foregroundViews().back());
    ASSERT_NE(paragraph, nullptr);
    const QRectF place = ThemedSlide::placeOf(paragraph);
    // Along the first line's middle, from the left edge: the link comes first.
    const double firstLineMiddle = paragraph->textLayout().lines().front().fragment.center().y() * paragraph->textViewScale();
    std::optional<QUrl> found;
    for (double x = place.left(); x < place.right() && !found; x += 2.0) {
        QPointF itemPoint;
        const SlideElementView* item = slide.view.itemAtPoint(QPointF(x, place.top() + firstLineMiddle), &itemPoint);
        if (item) {
            EXPECT_EQ(item, paragraph);
            found = paragraph->linkAtPoint(itemPoint);
        }
    }
    EXPECT_EQ(found, QUrl(QStringLiteral("https://example.org/")));
    // Below the text there is nothing to click.
    EXPECT_EQ(slide.view.itemAtPoint(QPointF(place.left() + 10, place.bottom() + 5)), nullptr);
}

// A custom theme writes no layout rules: its elements stack one below the
// other from the top padding, its footnote sits above the footer line, and
// its footer and slide number share that line apart. With paddings of its
// own (the example package) and without (the defaults).
TEST(SlideViewThemeTest, ACustomThemeStacksItsElementsWithinItsPaddings)
{
    QTemporaryDir bare;
    QFile source(QDir(bare.path()).filePath(QStringLiteral("stylesheet.smstyle")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("colorScheme { name = \"Bare\", backgroundColor = #FFFFFF, textColor = #000000 }\n"
                 "stylesheet { backgroundColor = #FFFFFF, paragraph = { family = \"Lato\", size = 36, color = #000000 },"
                 " header1 = { family = \"Lato\", size = 70, weight = 9, color = #000000 }, list = { family = \"Lato\", size = 36 } }\n");
    source.close();
    const QString text = QStringLiteral("footer: A footer of the talk\nslidenumbers: true\n\n# A header\n\n"
                                        "A paragraph of words with a note[^1].\n\n- one\n- two\n\nA last paragraph.\n\n[^1]: The note.\n");
    for (const QString& package : {QStringLiteral(SLIDEMILL_SOURCE_DIR "/Slidemill/resources/themes/Linen.smtheme"), bare.path()}) {
        SCOPED_TRACE(package.toStdString());
        QString error;
        const Theme::Ptr theme = themeForArgument(package, *slideDeckFromText(text, QUrl()), &error);
        ASSERT_TRUE(theme) << error.toStdString();
        ThemedSlide slide(text, theme);
        const EdgeInsets insets = slide.view.stylesheet()->contentInsets();
        EXPECT_GT(insets.left, 0.0);
        EXPECT_GT(insets.top, 0.0);

        // One below the other: each cap height below the last baseline above it.
        const auto foreground = slide.view.foregroundViews();
        ASSERT_EQ(foreground.size(), 4u);
        EXPECT_NEAR(ThemedSlide::placeOf(foreground[0]).top() + foreground[0]->distanceFromTopToCapHeightOrAttachment(), insets.top, 2.0);
        for (std::size_t i = 1; i < foreground.size(); ++i) {
            const double baselineAbove = ThemedSlide::placeOf(foreground[i - 1]).bottom() - foreground[i - 1]->distanceFromBottomToBaselineOrAttachment();
            const double capHeight = ThemedSlide::placeOf(foreground[i]).top() + foreground[i]->distanceFromTopToCapHeightOrAttachment();
            EXPECT_GT(capHeight, baselineAbove + 10) << i;
        }
        // Within the side paddings, above the footnote, the footnote above the footer.
        ASSERT_EQ(slide.view.footnoteViews().size(), 1u);
        ASSERT_EQ(slide.view.footerViews().size(), 1u);
        ASSERT_EQ(slide.view.slideNumberViews().size(), 1u);
        const QRectF footnote = ThemedSlide::placeOf(slide.view.footnoteViews().front());
        const auto* footer = qobject_cast<const SlideTextElementView*>(slide.view.footerViews().front());
        const auto* number = qobject_cast<const SlideTextElementView*>(slide.view.slideNumberViews().front());
        ASSERT_TRUE(footer && number);
        EXPECT_LT(ThemedSlide::placeOf(foreground.back()).bottom() - foreground.back()->bottomUnusedSpace(), footnote.top());
        EXPECT_LT(footnote.bottom() - slide.view.footnoteViews().front()->bottomUnusedSpace(), ThemedSlide::placeOf(footer).top());
        const QImage picture = slide.picture();
        const auto [left, right] = inkColumns(picture, slide.view.backgroundColor().rgb(), 0, int(footnote.bottom()));
        // (The padding keeps an "M"'s ink on the edge; a rounder letter's reaches a little past it.)
        EXPECT_GE(left, insets.left - 10);
        EXPECT_LE(right + 1, 1280 - insets.right + 10);
        // The footer's words end well before the number begins.
        const auto& footerLine = footer->textLayout().lines().front();
        const auto& numberLine = number->textLayout().lines().front();
        const double footerEnd = ThemedSlide::placeOf(footer).left() + (footerLine.x + footerLine.usedWidth) * footer->textViewScale();
        const double numberStart = ThemedSlide::placeOf(number).left() + numberLine.x * number->textViewScale();
        EXPECT_LT(footerEnd + 100, numberStart);
        EXPECT_NEAR(ThemedSlide::placeOf(footer).center().y(), ThemedSlide::placeOf(number).center().y(), 1.0);
    }
}

// A list running thousands of items past the slide is laid out only as far
// as the slide can show it, and shows just what a list ending a little
// past the bottom edge shows. Shrunk to fit, every item counts.
TEST(SlideViewThemeTest, AListFarPastTheSlideIsLaidOutOnlyAsFarAsItShows)
{
    const auto list = [](const QString& options, int count) {
        QString text = options + QStringLiteral("## A long list\n\n");
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("- Item number %1\n").arg(i);
        return text;
    };
    const auto listView = [](const ThemedSlide& slide) {
        return qobject_cast<const SlideTextElementView*>(slide.view.foregroundViews().back());
    };
    ThemedSlide thousands(list({}, 3000));
    ThemedSlide sixty(list({}, 60));
    const SlideTextElementView* longList = listView(thousands);
    const SlideTextElementView* shortList = listView(sixty);
    ASSERT_TRUE(longList && shortList);
    EXPECT_TRUE(longList->contentStopsShort());
    EXPECT_LT(longList->textLayout().lines().size(), 400u);
    EXPECT_FALSE(shortList->contentStopsShort());
    EXPECT_EQ(shortList->textLayout().lines().size(), 60u);
    EXPECT_EQ(ThemedSlide::placeOf(longList).top(), ThemedSlide::placeOf(shortList).top());
    EXPECT_EQ(thousands.picture(), sixty.picture());

    ThemedSlide fitted(list(QStringLiteral("autoscale: true\n\n"), 300));
    const SlideTextElementView* fittedList = listView(fitted);
    ASSERT_TRUE(fittedList);
    EXPECT_FALSE(fittedList->contentStopsShort());
    EXPECT_EQ(fittedList->textLayout().lines().size(), 300u);
    EXPECT_LT(fittedList->contentScale(), 0.2);
}

TEST(SlideViewThemeTest, EachFrameChangeLaysOutOnce)
{
    ThemedSlide slide(QStringLiteral("## A header\n\nSome text.\n"));
    EXPECT_EQ(slide.view.layoutPassCount(), 1);
    const SlideElementView* header = slide.view.foregroundViews().front();
    for (double height : {360.0, 540.0, 720.0}) {
        slide.view.setFrame(QRectF(0, 0, height * 16 / 9, height));
        slide.picture();
        slide.picture();
        EXPECT_EQ(header->slideViewScale(), height / 720);
    }
    EXPECT_EQ(slide.view.layoutPassCount(), 4);
}

// A slide drawn once (an export) has no one to tell of redraws: its items,
// thousands on a slide citing thousands of footnotes, keep no connection for
// them. Once someone listens, every item's request reaches the listener,
// those of items made before as after.
TEST(SlideViewThemeTest, ItemsPassOnRedrawRequestsOnlyOnceSomeoneListens)
{
    ThemedSlide slide(QStringLiteral("# Notes\n\nword[^1] word[^2] word[^3]\n\n[^1]: One.\n[^2]: Two.\n[^3]: Three.\n"));
    const std::vector<SlideElementView*> items = slide.view.slideElementViews();
    ASSERT_EQ(slide.view.footnoteViews().size(), 3u);
    // Nothing to cut: no connection was made.
    UserDefaults& settings = RezovadorIdeConfiguration().userDefaults();
    for (SlideElementView* item : items) {
        EXPECT_FALSE(QObject::disconnect(item, &SlideElementView::needsDisplay, nullptr, nullptr));
        EXPECT_FALSE(QObject::disconnect(item, &SlideElementView::needsDisplayInRect, nullptr, nullptr));
        EXPECT_FALSE(QObject::disconnect(&settings, &UserDefaults::valueChanged, item, nullptr));
    }

    int redraws = 0;
    std::vector<QRectF> rects;
    QObject::connect(&slide.view, &SlideView::needsDisplay, [&] { ++redraws; });
    QObject::connect(&slide.view, &SlideView::needsDisplayInRect, [&](const QRectF& rect) { rects.push_back(rect); });
    for (SlideElementView* item : items) {
        const int before = redraws;
        item->setHidden(!item->isHidden());
        EXPECT_EQ(redraws, before + 1);
    }
    emit items.back()->needsDisplayInRect(QRectF(1, 2, 3, 4));
    EXPECT_EQ(rects, std::vector<QRectF>{QRectF(1, 2, 3, 4)});

    slide.view.configureForSlide(slide.deck->slides().front(), slide.presentation, std::nullopt);
    const int before = redraws;
    slide.view.footnoteViews().front()->setHidden(true);
    EXPECT_EQ(redraws, before + 1);
}

} // namespace
} // namespace sm::test
