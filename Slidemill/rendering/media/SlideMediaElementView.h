#pragma once
// The item of a media group: the pictures, GIFs, movies and online videos
// of one background, split or overlay image, or of one paragraph of
// images, in rows. A line-break view starts a new row. The group divides
// its frame among the rows (equal heights) and each row among its views
// (equal widths, inside the padding), gives each view the slide view's
// magnification as its scale, and reports, as its baselines, where the
// visible content of its first and last rows begins and ends, so that the
// slide layout spaces it by its pictures rather than by its frame.
//
// Its children's frames are read with y growing upwards (the first row at
// the top). Every view paints itself into any QPainter, export included.

#include "rendering/media/SlideMediaView.h"

#include <memory>
#include <vector>

namespace sm {

class SlideMediaElementView : public SlideElementView {
    Q_OBJECT
public:
    using Row = std::vector<SlideMediaView*>;

    SlideMediaElementView(SlideElementPtr element, QObject* slideView);
    ~SlideMediaElementView() override;

    // Takes the view as a child; a line-break view starts a new row, any
    // other joins the last row.
    void addMediaView(std::unique_ptr<SlideMediaView> view);
    // One empty row at first.
    const std::vector<Row>& mediaViews() const { return m_rows; }

    bool isFlipped() const override { return false; }
    // Gives every view of the rows its scale and frame.
    void layoutMediaViews() const;

    // The container's width and the slide view's height times the content scale.
    QSizeF intrinsicContentSizeForContainerSize(QSizeF size) const override;
    double distanceFromTopToCapHeightOrAttachment() const override;
    double distanceFromBottomToBaselineOrAttachment() const override;
    double distanceFromBottomToDescenderOrAttachment() const override { return distanceFromBottomToBaselineOrAttachment(); }
    double bottomUnusedSpace() const override { return 0.0; }
    // Its views draw, the row itself nothing.
    bool paintsOnlyAbove(double) const override { return true; }

    // A new frame, padding or scale places the views again.
    void setFrame(const QRectF& frame) override;
    void setPadding(double padding) override;
    void setSlideViewScale(double scale) override;

private:
    std::vector<Row> m_rows;
    std::vector<std::unique_ptr<SlideMediaView>> m_ownedViews;
};

} // namespace sm
