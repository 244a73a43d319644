#pragma once
// The widget that shows one slide on screen. The slide itself (items,
// layout, painting) is the widget-free SlideView; this widget gives it its
// frame, paints it, and hands it the mouse.
//
// Resizing: Qt sends a resize event for every step of a window drag, and a
// layout pass per step would make dragging stutter on a full slide. While
// resize events keep coming the widget shows a scaled copy of the last
// picture, and lays the slide out once when they have stopped for
// ResizeSettleInterval.
//
// Animated GIFs: the slide view counts as shown on screen while the widget
// is visible, and a GIF whose frame changed repaints only its rectangle.
//
// Live content: a playing movie and its controls are child widgets over
// their items, made anew whenever the slide view's items are replaced and
// placed after every layout pass (LiveContentWidgets.h).
//
// The mouse: over a visible link the cursor is a pointing hand, and a
// single click on it opens it (the slide's text item posts the link). Every
// other press and release is left to the parent widget.

#include "rendering/items/SlideView.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

namespace sm {

class LiveContentWidgets;
class SlideTextElementView;

class SlideViewWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds ResizeSettleInterval{150};

    explicit SlideViewWidget(QWidget* parent = nullptr);
    ~SlideViewWidget() override;

    // The slide shown; configure it through this.
    SlideView& slideView() { return *m_slideView; }
    const SlideView& slideView() const { return *m_slideView; }

    // True while a resize has not settled yet.
    bool isResizing() const { return m_resizeSettle.isActive(); }

    // The widgets of the items with live content, in the slide's order.
    const std::vector<std::unique_ptr<LiveContentWidgets>>& liveContentWidgets() const { return m_liveContent; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void settleResize();
    void slideChanged();
    // Paints that part of the slide into the current picture again.
    void slideRectChanged(const QRectF& rect);
    // The text item with a visible link under the point, with the point in
    // its coordinates; null elsewhere.
    const SlideTextElementView* linkItemAt(QPointF point, QPointF* itemPoint) const;
    void renderPicture();
    void makeLiveContentWidgets();
    void placeLiveContentWidgets();

    SlideView* m_slideView;
    QTimer m_resizeSettle;
    // The slide as last painted, at the widget's size and pixel ratio.
    QImage m_picture;
    bool m_pictureIsCurrent = false;
    // The click count of the press the next release ends.
    int m_clickCount = 1;
    std::vector<std::unique_ptr<LiveContentWidgets>> m_liveContent;
};

} // namespace sm
