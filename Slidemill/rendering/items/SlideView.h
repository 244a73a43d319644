#pragma once
// The one object that shows a slide, wherever a slide is shown: it makes
// the slide's items, sorts them into a tree of containers, lays them out at
// the reference size magnified to its own height, and paints the slide on
// any QPainter (a widget, a picture, a PDF page) from its top-left corner.
// It is no widget: the window that shows it gives it its frame and events.
//
// The tree, back to front: the common container holding the background
// container (background and split images), the footer and slide number
// (unless the stylesheet joins them, when the one footer goes with the
// foreground), the foreground container (foreground and footnotes), and the
// overlays, a later one beneath an earlier one.
//
// One layout pass runs after every configuration and on every change of
// the frame, never twice for one frame.
//
// Live content: some items (a playing movie and its controls) are shown by
// child widgets of the window's slide view rather than painted. The view
// lists them (liveContentItems) and says when the list is new (itemsChanged)
// and when they have moved (didLayout); the window places its widgets over
// them (rectInView) and hides them with them (isItemShown).

#include "model/Slide.h"
#include "model/SlideDisplayMode.h"
#include "rendering/SlidePresentation.h"
#include "rendering/items/SlideElementContainerView.h"
#include "rendering/items/SlideElementViews.h"
#include "rendering/items/SlideLayout.h"
#include "themes/PresenterNotesStylesheet.h"
#include "themes/Stylesheet.h"

#include <QColor>
#include <QObject>
#include <QPainter>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

class SlideView : public QObject {
    Q_OBJECT
public:
    explicit SlideView(QObject* parent = nullptr);
    ~SlideView() override;

    // Takes effect for the items of the next configuration.
    SlideDisplayMode displayMode() const { return m_displayMode; }
    void setDisplayMode(SlideDisplayMode mode) { m_displayMode = mode; }
    QSizeF presentationReferenceSize() const { return m_referenceSize; }
    void setPresentationReferenceSize(QSizeF size) { m_referenceSize = size; }

    // Replaces the content with the slide at the build step (none: the last
    // step, nothing hidden). A null slide leaves the view empty.
    void configureForSlide(const SlidePtr& slide, const SlidePresentation& presentation, std::optional<std::uint64_t> buildStep);
    void clear();
    // The presentation of the last configuration (null before the first):
    // a clicked link acts only in the presentation whose slide was clicked.
    const SlidePresentation* presentation() const { return m_presentation; }

    // What a configuration sets; owners of hand-made items set them directly.
    const StylesheetPtr& stylesheet() const { return m_stylesheet; }
    void setStylesheet(StylesheetPtr stylesheet) { m_stylesheet = std::move(stylesheet); }
    bool autoScale() const { return m_autoScale; }
    void setAutoScale(bool autoScale) { m_autoScale = autoScale; }
    const SlideContentProperties& slideContentProperties() const { return m_contentProperties; }
    void setSlideContentProperties(SlideContentProperties properties) { m_contentProperties = properties; }
    // Sorts the items into the containers; the view keeps them.
    void addSlideElementViews(SlideElementViewList views);

    // Every item in the slide's order, whatever its container.
    const std::vector<SlideElementView*>& slideElementViews() const { return m_slideElementViews; }
    std::vector<SlideElementView*> foregroundViews() const;
    std::vector<SlideElementView*> footnoteViews() const;
    std::vector<SlideElementView*> footerViews() const;
    std::vector<SlideElementView*> slideNumberViews() const;

    // Made on first use.
    SlideElementContainerView* containerView();
    SlideElementContainerView* foregroundContainerView();
    SlideElementContainerView* backgroundContainerView();
    // What a layout pass places: the containers (made now), the items and
    // the scale of the current frame.
    SlideLayoutTree layoutTree();

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    QRectF bounds() const { return QRectF(QPointF(), m_frame.size()); }
    // The height over the reference height; 0 without a reference size.
    double scalingFactor() const;
    QColor backgroundColor() const;

    // Runs the layout pass when the frame differs from the last pass's, or
    // when the view was configured since.
    void layout();
    // How many layout passes have run.
    int layoutPassCount() const { return m_layoutPassCount; }

    // Lays out when needed, then paints the background and every shown item
    // from the view's top-left corner. Items are cut at their bottom edge.
    void paint(QPainter& painter);

    // The topmost shown item under the point (view coordinates) that takes
    // clicks, with the point in its coordinates; null over nothing.
    SlideElementView* itemAtPoint(QPointF point, QPointF* itemPoint = nullptr) const;

    // The items with live content, back to front, wherever they are in the tree.
    std::vector<SlideElementView*> liveContentItems() const;
    // The item and every item above it are shown (not hidden by a build step).
    static bool isItemShown(const SlideElementView& item);
    // A rectangle of the item's own box (y growing downwards) in the view's
    // coordinates.
    QRectF rectInView(const SlideElementView& item, const QRectF& rect) const;

    // Whether a window shows the view now; only then do its GIFs animate.
    // The widget that shows it says so; off-screen views never are. The
    // view pushes the state down to its items.
    bool isShownOnScreen() const { return m_shownOnScreen; }
    void setShownOnScreen(bool shown);
    // Asks for a repaint of only that rectangle (view coordinates).
    void setNeedsDisplayInRect(const QRectF& rect) { emit needsDisplayInRect(rect); }

signals:
    // The items were replaced (configured, cleared): live content is new.
    void itemsChanged();
    // A layout pass has placed the items.
    void didLayout();
    void needsLayout();
    void needsDisplay();
    void needsDisplayInRect(const QRectF& rect);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void relayDisplayRequestsOf(SlideElementView* view);

    SlideDisplayMode m_displayMode = SlideDisplayMode::Thumbnail;
    const SlidePresentation* m_presentation = nullptr;
    QSizeF m_referenceSize;
    StylesheetPtr m_stylesheet;
    bool m_autoScale = false;
    SlideContentProperties m_contentProperties;
    std::unique_ptr<SlideElementContainerView> m_containerView;
    std::unique_ptr<SlideElementContainerView> m_foregroundContainerView;
    std::unique_ptr<SlideElementContainerView> m_backgroundContainerView;
    SlideElementViewList m_ownedViews;
    std::vector<SlideElementView*> m_slideElementViews;
    QRectF m_frame;
    // None after a configuration or a clear, so that the next layout runs.
    std::optional<QRectF> m_previousFrame;
    int m_layoutPassCount = 0;
    bool m_shownOnScreen = false;
    // Whether the items' requests to redraw are passed on: only once someone
    // listens for them. A slide drawn once (an export) makes none, and
    // thousands of items (footnotes) would each keep two connections.
    bool m_relaysDisplayRequests = false;
};

} // namespace sm
