/*
 * Takes snapshots of a plainly coloured widget and checks how many bitmaps come back, in which
 * order and pixel size.
 */
#include "toolkit/WidgetSnapshot.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace sm;

namespace {

class Swatch : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x3f, 0x8f, 0xfb)); }
};

} // namespace

TEST(Snapshotting, HighDensitySnapshotAlsoHoldsOnePixelAPoint)
{
    Swatch view;
    view.resize(100, 50);
    const auto dense = Snapshotting::brk_bitmapSnapshot(view, 2.0);
    ASSERT_TRUE(dense);
    EXPECT_EQ(dense->size(), QSizeF(100, 50));
    // The dense bitmap comes first: 100 by 50 points at 2 pixels a point are 200 by 100. At
    // density 1 both would be equal, so one is enough.
    ASSERT_EQ(dense->representations().size(), 2u);
    EXPECT_EQ(dense->representations()[0].bitmap.size(), QSize(200, 100));
    EXPECT_EQ(dense->representations()[1].bitmap.size(), QSize(100, 50));
    EXPECT_EQ(dense->representations()[1].bitmap.pixelColor(50, 25), QColor(0x3f, 0x8f, 0xfb));

    const auto plain = Snapshotting::brk_bitmapSnapshot(view, 1.0);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->representations().size(), 1u);
    EXPECT_EQ(plain->representations()[0].bitmap.size(), QSize(100, 50));

    // Without an area there is nothing to draw, and the result is empty.
    view.resize(0, 0);
    EXPECT_FALSE(Snapshotting::brk_bitmapSnapshot(view));
}
