// The library's tile: where the thumbnail goes, its placeholder, reuse, the
// title line and the selection frame that is drawn only when it moves.
#include "windows/library/RecentCell.h"

#include "toolkit/TextField.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace sm;

namespace {

// Checks a RecentCell shown on its own at 310 by 215. solidImage() makes a one-colour picture of a
// chosen size, and that size decides the image frame which the image view, the shadow and the
// selection overlay follow. The tests set a picture, title or selection and read back geometry,
// drawn pixels or the overlay's count of redraws.
Image solidImage(QSizeF size, QColor colour)
{
    QImage bitmap(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(colour);
    Image image(size);
    image.addRepresentation(ImageRepresentation::fromBitmap(bitmap, size));
    return image;
}

class RecentCellTest : public testing::Test {
protected:
    void SetUp() override
    {
        cell.resize(310, 215);
        cell.show();
    }
    RecentCell cell;
};

TEST_F(RecentCellTest, SixteenByNineFillsTheAreaAndFourByThreeIsCentred)
{
    // The width is 310 less 10 on each side, and 290 * 9 / 16 = 163.1 gives the height of 163.
    EXPECT_EQ(cell.thumbnailArea(), QRectF(10, 10, 290, 163));
    cell.setImage(solidImage({290, 163}, Qt::red));
    EXPECT_EQ(cell.imageFrame(), QRectF(10, 10, 290, 163));
    EXPECT_EQ(cell.imageView().geometry(), QRect(10, 10, 290, 163));

    cell.setImage(solidImage({1024, 768}, Qt::blue));
    const QRectF frame = cell.imageFrame();
    EXPECT_EQ(frame.height(), 163);
    // The height is the limit here: 163 * 4 / 3 is about 217 of the 290 points, centred on 10 +
    // 145 = 155. The tolerances leave room for rounding.
    EXPECT_NEAR(frame.width(), 163.0 * 4 / 3, 1.0);
    EXPECT_NEAR(frame.center().x(), 155, 0.5);
    EXPECT_EQ(frame.top(), 10);
    // The shadow follows the picture, a point taller at top and bottom.
    EXPECT_EQ(cell.shadowRect(), frame.adjusted(0, -1, 0, 1));
}

TEST_F(RecentCellTest, WithoutAThumbnailShowsThePlaceholder)
{
    ASSERT_TRUE(cell.showsPlaceholder());
    EXPECT_EQ(cell.image().size(), QSizeF(290, 163));
    EXPECT_EQ(cell.imageFrame(), QRectF(10, 10, 290, 163));
    const QImage drawn = cell.grab().toImage();
    // A point near the middle of the thumbnail area, where the placeholder shows its plain colour.
    EXPECT_EQ(drawn.pixelColor(155, 90), AppStylesheet::sharedInstance().newDeckButtonColor());
}

TEST_F(RecentCellTest, ReuseClearsImageAndTitle)
{
    cell.setTitle(QStringLiteral("talk.md"));
    cell.setImage(solidImage({290, 163}, Qt::red), true);
    cell.prepareForReuse();
    EXPECT_TRUE(cell.title().isEmpty());
    // The label holds its own text, so it is checked apart from the title.
    EXPECT_TRUE(cell.label().stringValue().isEmpty());
    EXPECT_TRUE(cell.showsPlaceholder());
    EXPECT_EQ(cell.imageView().alpha(), 1.0);
}

TEST_F(RecentCellTest, LongNamesAreTruncatedWithinTheCell)
{
    cell.setTitle(QStringLiteral("a presentation with a very very long name that no tile could ever show whole.md"));
    EXPECT_EQ(cell.accessibleName(), cell.title());
    EXPECT_LE(cell.label().width(), cell.width());
    EXPECT_TRUE(cell.label().textAttributes().truncatesTail);
    // QRect::bottom() is one less than the true lower edge, hence the + 1: the label ends at 211,
    // 4 points above the cell's end.
    EXPECT_EQ(cell.label().geometry().bottom() + 1, 215 - 4);

    cell.setSelected(true);
    // isVisibleTo() asks about the view within the cell, whatever the state of the window.
    EXPECT_TRUE(cell.titleBackgroundView().isVisibleTo(&cell));
    EXPECT_EQ(cell.titleBackgroundView().width(), cell.label().width() + 16);
}

TEST_F(RecentCellTest, SelectionShowsTheFrameWithoutDrawingItAgain)
{
    cell.setImage(solidImage({290, 163}, Qt::red));
    // Counted after the picture is set, because a new image frame may itself redraw the overlay.
    const std::size_t drawn = cell.overlayView().regenerationCount();
    cell.setSelected(true);
    EXPECT_TRUE(cell.overlayView().isVisibleTo(&cell));
    // The image frame of 10, 10, 290 by 163, grown by 3 points on every side.
    EXPECT_EQ(cell.overlayView().geometry(), QRect(7, 7, 296, 169));
    cell.setSelected(false);
    EXPECT_FALSE(cell.overlayView().isVisibleTo(&cell));
    EXPECT_EQ(cell.overlayView().regenerationCount(), drawn);

    cell.setImage(solidImage({1024, 768}, Qt::red));
    // The narrower 4:3 picture changes the frame's size, which takes exactly one new drawing.
    EXPECT_EQ(cell.overlayView().regenerationCount(), drawn + 1);
}

} // namespace
