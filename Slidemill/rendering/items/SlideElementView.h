#pragma once
// The base of every item that shows one top-level element of a slide: a
// header, a paragraph, a list, a quote, a table, a group of pictures, a
// footnote, the footer, the slide number.
//
// An item is not a widget: it has a frame in its parent's coordinates as
// the parent reads them (y growing downwards in an item, and without a
// parent; upwards in a container: ItemGeometry.h), paints itself on any
// QPainter from its own top-left corner, and asks its host to lay out or
// redraw it through signals. The layout pass reads its metric hooks to
// align items on baselines and cap heights, and the fitting routine shrinks
// it through its content scale.

#include "foundation/ContentFittingView.h"
#include "model/SlideElement.h"
#include "themes/LayoutRuleView.h"

#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRectF>

#include <limits>
#include <vector>

namespace sm {

class SlideElementView : public QObject, public ContentFittingView, public LayoutRuleView {
    Q_OBJECT
public:
    // The slide view that owns the item pushes its scale and whether it is
    // shown on screen down the item tree.
    SlideElementView(SlideElementPtr element, QObject* slideView);
    // Leaves its parent and lets its children go (they are owned elsewhere).
    ~SlideElementView() override;

    const SlideElementPtr& element() const { return m_element; }
    // The slide view that owns the item; null once it is gone.
    QObject* slideView() const { return m_slideView; }

    // The slide view's scale as last pushed; 0 before the first layout pass.
    double slideViewScale() const { return m_slideViewScale; }
    virtual void setSlideViewScale(double scale);
    // Whether a window shows the slide view now. Set on an item, it reaches
    // every item below it; a child takes its parent's state when added.
    bool isShownOnScreen() const { return m_shownOnScreen; }
    void setShownOnScreen(bool shown);
    // The horizontal inset applied on each side of the content, in slide-view units.
    double padding() const { return m_padding; }
    virtual void setPadding(double padding) { m_padding = padding; }
    // The fit factor of the content, 1 unshrunk; 0 until someone sets it.
    double contentScale() const override { return m_contentScale; }
    void setContentScale(double scale) override { m_contentScale = scale; }
    // How far the content's first glyph starts right of its edge.
    virtual double sideBearing() const { return 0.0; }

    QRectF frame() const { return m_frame; }
    virtual void setFrame(const QRectF& frame) { m_frame = frame; }
    QRectF bounds() const { return QRectF(QPointF(), m_frame.size()); }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    // The item tree: a parent does not own its children. Children are kept
    // back to front; a frame is in its parent's coordinates.
    enum class Placement { Above,
                           Below };
    SlideElementView* parentView() const { return m_parent; }
    const std::vector<SlideElementView*>& childViews() const { return m_children; }
    // Puts the child above or below the sibling, or on top or at the bottom
    // of all children when the sibling is null or no child of this item.
    void addChildView(SlideElementView* child, Placement placement = Placement::Above,
                      const SlideElementView* sibling = nullptr);
    void removeFromParentView();
    // Whether the layout reads the item's children's frames with y growing
    // downwards (element items) or upwards (their containers).
    virtual bool isFlipped() const { return true; }

    // The size of one content unit in the slide view: the slide view's
    // scale times the content scale.
    virtual double effectiveScale() const { return m_slideViewScale * m_contentScale; }
    // The size the content needs in a container of that size (reference
    // points; the width may be unbounded), in slide-view units.
    virtual QSizeF intrinsicContentSizeForContainerSize(QSizeF) const { return QSizeF(0.0, 0.0); }

    // How far below its top the item's content is needed (slide-view
    // units): an item may leave out what lies further down, and its
    // measured height is then only a lower bound. Unlimited by default.
    static constexpr double UnlimitedHeight = std::numeric_limits<double>::max();
    virtual void setContentHeightLimit(double) { }
    // Whether the limit left content out of the last measurement.
    virtual bool contentStopsShort() const { return false; }

    // The metrics the layout pass aligns items on, in slide-view units.
    virtual double distanceFromTopToCapHeightOrAttachment() const { return 0.0; }
    virtual double distanceFromTopToTextAttachment() const { return 0.0; }
    virtual double distanceFromTopToBaseline() const { return 0.0; }
    virtual double distanceFromBottomToBaselineOrAttachment() const { return 0.0; }
    virtual double distanceFromBottomToDescenderOrAttachment() const { return 0.0; }
    virtual double bottomUnusedSpace() const { return 0.0; }

    // Paints the item from its top-left corner; the caller translates to
    // the frame's origin.
    virtual void paint(QPainter& painter) const { }

    const AttributedString* shownText() const override { return nullptr; }

    // Whether the item has live content (a playing movie, its controls)
    // that the window showing the slide puts into child widgets over it.
    virtual bool hostsLiveContent() const { return false; }

signals:
    void needsLayout();
    void needsDisplay();
    // Only that rectangle needs a repaint (the root item's coordinates).
    void needsDisplayInRect(const QRectF& rect);

protected:
    // Called when the item's on-screen state has changed.
    virtual void shownOnScreenChanged() { }
    void connectNotify(const QMetaMethod& signal) override;
    // Called once, when the first receiver of needsDisplay connects: what
    // only asks for a redraw need not watch anything before someone listens.
    virtual void redrawRequestsHeard() { }

private:
    SlideElementPtr m_element;
    QPointer<QObject> m_slideView;
    double m_slideViewScale = 0.0;
    double m_padding = 0.0;
    double m_contentScale = 0.0;
    QRectF m_frame;
    SlideElementView* m_parent = nullptr;
    std::vector<SlideElementView*> m_children;
    bool m_hidden = false;
    bool m_shownOnScreen = false;
    bool m_redrawRequestsHeard = false;
    qint64 m_tag = 0;
};

} // namespace sm
