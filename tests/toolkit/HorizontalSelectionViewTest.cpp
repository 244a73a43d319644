/*
 * Exercises a strip of selectable items in two forms, colour swatches and page dots. A count
 * creates the item views, and a selection made by code or by click is reported through
 * didChangeSelectedIndex; a click also sends activated. Recorder listens to both signals, so the
 * tests can check that they come and in which order. The later tests compare sizes with sums of
 * item widths and read single pixels of rendered views.
 */
#include "toolkit/AppStylesheet.h"
#include "toolkit/HorizontalSelectionView.h"

#include "ToolkitTestSupport.h"

#include <QLayout>
#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// Counts the delegate's calls and the strip's actions.
struct Recorder {
    // The connections keep pointers to this recorder and to the strip, so the recorder must not be
    // copied or moved, and the strip must not send signals after it is gone.
    explicit Recorder(HorizontalSelectionView& strip)
    {
        QObject::connect(&strip, &HorizontalSelectionView::didChangeSelectedIndex, [this, &strip](HorizontalSelectionView* s) {
            EXPECT_EQ(s, &strip);
            selections.push_back(s->selectedIndex());
        });
        QObject::connect(&strip, &HorizontalSelectionView::activated, [this](HorizontalSelectionView*) {
            actions.push_back(selections.size());
        });
    }
    std::vector<std::size_t> selections;
    std::vector<std::size_t> actions; // how many selections had been reported when each action came
};

// 0.2 of 255 is 51, so each channel is 0x33.
const QColor darkGrey = QColor::fromRgbF(0.2f, 0.2f, 0.2f);

// The cast relies on the strip making its items as swatch views.
ColorSchemeSwatchView& swatch(ColorSchemeSwatchesView& strip, std::size_t index)
{
    return *static_cast<ColorSchemeSwatchView*>(strip.items().at(index));
}

} // namespace

TEST(HorizontalSelectionView, SettingTheSameIndexStillReportsOnce)
{
    PageIndicatorView dots;
    dots.setNumberOfItems(3);
    Recorder recorder(dots);
    dots.setSelectedIndex(0);
    EXPECT_EQ(recorder.selections, std::vector<std::size_t>{0});
    dots.setSelectedIndex(2);
    EXPECT_EQ(recorder.selections, (std::vector<std::size_t>{0, 2}));
    // Recorder.actions would hold an entry for each activated signal; two selections by code must
    // leave it empty.
    EXPECT_TRUE(recorder.actions.empty()) << "selection by code sends no action";
    EXPECT_FALSE(dots.items()[0]->isSelected());
    EXPECT_TRUE(dots.items()[2]->isSelected());
}

TEST(HorizontalSelectionView, EqualCountKeepsTheItemViews)
{
    PageIndicatorView dots;
    dots.setNumberOfItems(4);
    // A copy of the list of pointers, so the comparison below tells whether the very same views
    // are still there.
    const auto before = dots.items();
    dots.setNumberOfItems(4);
    EXPECT_EQ(dots.items(), before);
    dots.setNumberOfItems(2);
    EXPECT_EQ(dots.items().size(), 2u);
    // Counted without running the event loop, so the old views have to be deleted at once and not
    // merely scheduled for it.
    EXPECT_EQ(dots.findChildren<HorizontalSelectionItemView*>().size(), 2) << "old items are gone";
}

TEST(HorizontalSelectionView, StripWithoutItemsIsEmpty)
{
    ColorSchemeSwatchesView strip;
    EXPECT_TRUE(strip.findChildren<QWidget*>().isEmpty());
    // The layout is checked as well, since an entry without a widget, such as a spacer, would not
    // show among the children.
    EXPECT_EQ(strip.layout()->count(), 0);
    strip.setNumberOfItems(2);
    strip.setNumberOfItems(0);
    EXPECT_TRUE(strip.findChildren<QWidget*>().isEmpty());
}

TEST(HorizontalSelectionView, ClickingTheThirdSwatchSelectsReportsAndActs)
{
    ColorSchemeSwatchesView strip;
    strip.setColors({Qt::red, Qt::green, Qt::blue, Qt::white});
    strip.setNumberOfItems(4);
    strip.adjustSize();
    // Connected after the setup, so only what the click causes is recorded.
    Recorder recorder(strip);

    click(*strip.items()[2]);
    EXPECT_EQ(strip.selectedIndex(), 2u);
    EXPECT_EQ(recorder.selections, std::vector<std::size_t>{2});
    // The entry is the number of selections reported by then: 1 here, and 0 if the action had come
    // first.
    EXPECT_EQ(recorder.actions, std::vector<std::size_t>{1}) << "the action follows the report";
    EXPECT_TRUE(strip.items()[2]->isSelected());
}

TEST(HorizontalSelectionView, WidthIsItemsPlusGaps)
{
    ColorSchemeSwatchesView swatches;
    swatches.setColors({Qt::red, Qt::green, Qt::blue});
    swatches.setNumberOfItems(3);
    swatches.adjustSize();
    // Three swatches of 19 and two gaps of 2 make 61 points.
    EXPECT_EQ(swatches.size(), QSize(3 * 19 + 2 * 2, 19));

    PageIndicatorView dots;
    dots.setNumberOfItems(5);
    dots.adjustSize();
    // The dots have no gap: five items of 11 make 55 points.
    EXPECT_EQ(dots.size(), QSize(5 * 11, 10));
}

TEST(ColorSchemeSwatchesView, NewColoursRebuildEqualColoursDoNot)
{
    ColorSchemeSwatchesView strip;
    strip.setNumberOfItems(2);
    // The count came first, so the colours have to reach items that were already there.
    strip.setColors({Qt::red, Qt::blue});
    const auto before = strip.items();
    EXPECT_EQ(swatch(strip, 1).color(), QColor(Qt::blue));
    strip.setColors({Qt::red, Qt::blue});
    EXPECT_EQ(strip.items(), before);
}

TEST(ColorSchemeSwatchesView, CountAheadOfColoursReadsNoColourPastTheEnd)
{
    ColorSchemeSwatchesView strip;
    strip.setColors({Qt::red});
    strip.setNumberOfItems(3);
    EXPECT_EQ(swatch(strip, 0).color(), QColor(Qt::red));
    // The colour is optional: an item beyond the end of the list has none until more colours
    // arrive.
    EXPECT_FALSE(swatch(strip, 1).color());
    EXPECT_FALSE(swatch(strip, 2).color());
    strip.setSelectedIndex(2); // selection itself is not limited
    EXPECT_TRUE(strip.items()[2]->isSelected());
    strip.adjustSize();
    // No pixel is compared; drawing swatches without a colour, one of them selected, only has to
    // work.
    render(strip, "swatches-awaiting-colours");
}

TEST(ColorSchemeSwatchView, DarkColoursGetAGreyRingUnlessSelected)
{
    struct Row {
        const char* name;
        QColor color;
        bool selected;
        // For the dark colour the ring makes this pixel lighter than the centre, 0x45 against
        // 0x33. Once selected, the ring is gone and both are equal.
        QRgb edge;   // just inside the colour square
        QRgb centre;
    } rows[] = {
        {"dark", darkGrey, false, qRgb(0x45, 0x45, 0x45), darkGrey.rgb()},
        {"dark-selected", darkGrey, true, darkGrey.rgb(), darkGrey.rgb()},
        {"white", Qt::white, false, qRgb(255, 255, 255), qRgb(255, 255, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ColorSchemeSwatchView view;
        view.resize(view.sizeHint());
        view.setColor(row.color);
        view.setSelected(row.selected);
        const QImage image = render(view, row.name);
        EXPECT_EQ(image.pixel(3, 9), row.edge);
        // The swatch is 19 points wide, so 9 is its middle.
        EXPECT_EQ(image.pixel(9, 9), row.centre);
        // x 1 lies outside the colour square, where only the selection frame is drawn.
        if (row.selected)
            EXPECT_EQ(image.pixel(1, 9), appStyle().selectionColor().rgb()) << "the blue frame";
        else
            EXPECT_NE(image.pixel(1, 9), appStyle().selectionColor().rgb());
    }
}

TEST(PageIndicatorView, SelectedDotIsWarmGrey)
{
    QWidget background;
    background.setStyleSheet(QStringLiteral("background: #262626"));
    auto* dots = new PageIndicatorView(&background);
    dots->setNumberOfItems(4);
    dots->setSelectedIndex(1);
    dots->adjustSize();
    background.resize(dots->size());
    const QImage image = render(background, "page-dots");
    // Item 1 starts at x 11, and 5 more is the middle of its dot.
    EXPECT_EQ(image.pixel(11 + 5, 3), appStyle().warmGrayColor().rgb());
    EXPECT_EQ(image.pixel(5, 3), qRgb(0x48, 0x48, 0x48));
    // The item is 10 high, and at y 8 the background must already show below the dot.
    EXPECT_EQ(image.pixel(5, 8), qRgb(0x26, 0x26, 0x26)) << "the dot sits at the top";
}
