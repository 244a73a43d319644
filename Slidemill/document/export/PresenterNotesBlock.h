#pragma once
// The presenter notes of a notes page: their text laid out across a given
// area, shrunk uniformly when it is too tall for it, and placed so that it
// ends at the area's bottom edge. It is drawn straight onto the page, so
// links in the notes are linked where they stand.

#include "foundation/ContentFittingView.h"
#include "platform/AttributedString.h"
#include "rendering/text/SlideTextLayout.h"

#include <QRectF>

class QPainter;

namespace sm {

class PresenterNotesBlock : public ContentFittingView {
public:
    explicit PresenterNotesBlock(AttributedString notes);

    double contentScale() const override { return m_scale; }
    void setContentScale(double scale) override { m_scale = scale; }

    // Lays the notes out in the area (points, y down) and fits them into it.
    void fitInto(const QRectF& area);
    // After fitting: where the notes are drawn, in whole points.
    QRectF frame() const { return m_frame; }

    void draw(QPainter& painter) const;

private:
    double layOut(const QRectF& area);

    SlideTextLayout m_layout;
    double m_scale = 1.0;
    QRectF m_frame;
};

} // namespace sm
