#pragma once
// One layout pass of a slide view at its current size: places the
// background, split and overlay images, sizes the containers, stacks the
// footer, the slide number and the footnotes, then stacks the foreground
// and fits it between the top of the slide and the blocked area at the
// bottom (footnotes, footer, slide number).
//
// Stylesheet lengths are in reference points and are multiplied by the
// tree's scale. Frames are in the containers' coordinates,
// y growing upwards from the bottom-left corner (ItemGeometry.h).
//
// Layout attributes of a rule, as heights above a view's bottom edge:
// 0 top, 1 bottom, 2 middle, 3 first baseline, 4 last baseline, 5 first
// cap height, 6 last descender, 7 bottom of the used content. Relations:
// 0 exactly, 1 at least, 2 exactly from the foreground container.

#include "rendering/items/SlideElementContainerView.h"
#include "rendering/items/SlideElementView.h"
#include "themes/Stylesheet.h"

#include <QRectF>

#include <vector>

namespace sm {

// What the layout reads of the slide's content.
struct SlideContentProperties {
    bool foregroundHasOnlyHeaders = false;
    bool hasScalableElement = false;
};

// What one pass lays out: the common container, which the pass sizes to
// the slide, with the background and foreground containers inside it, and
// every item in the slide's order. The scale is the slide's height over
// the reference height; auto-scaled slides shrink any scalable item.
struct SlideLayoutTree {
    SlideElementContainerView* container = nullptr;
    SlideElementContainerView* backgroundContainer = nullptr;
    SlideElementContainerView* foregroundContainer = nullptr;
    std::vector<SlideElementView*> items;
    QSizeF size;
    double scale = 0.0;
    bool autoScale = false;
};

class SlideLayout {
public:
    SlideLayout(SlideLayoutTree tree, StylesheetPtr stylesheet, SlideContentProperties properties);

    // Images, containers, footers, footnotes, foreground, in that order:
    // each step reads what the ones before placed.
    //
    // A slide whose last foreground item runs far past its bottom edge (a
    // list of thousands of items, one very long paragraph) measures that
    // item only as far as the slide can show it, when nothing else depends
    // on the rest: no item may shrink to fit, the stack is not centred, and
    // the item is placed by its top. When the item, once placed and cut,
    // does not reach far enough below the slide, it is measured whole.
    // Footnotes stacked far above the slide are not measured either, under
    // the same conditions, when the stylesheet stacks each above the next
    // and those measured already block the whole foreground.
    void applyFrames();

    void layoutImages();
    void layoutContainers();
    void layoutFooterViews();
    void layoutFootnoteViews();
    void layoutForegroundViews();

    const std::vector<SlideElementView*>& leftImages() const { return m_leftImages; }
    const std::vector<SlideElementView*>& rightImages() const { return m_rightImages; }

    // The container's width, no height, at its origin; zero without container.
    static QRectF initialFrameInContainer(const SlideElementView* container);
    QRectF foregroundContainerFrame();
    double foregroundContainerLeftPadding();
    double foregroundContainerRightPadding();

    // Stacks the views from the initial frame: each spans the width less
    // the insets, is as tall as its content, and is placed by the
    // stylesheet's rules relative to the view before it (the first one
    // relative to the reference, or to its container without one).
    void layoutViews(const std::vector<SlideElementView*>& views, const QRectF& initialFrame, const EdgeInsets& insets,
                     const SlideElementView* referenceView);
    // The insets common to both sides become padding; the excess of one
    // side moves the frame.
    void horizontallyAdjustFrameOfView(SlideElementView& view, const EdgeInsets& insets);
    // Scales the content to the available width: always for a header
    // marked to fit, only when wider for the others.
    void scaleToFitWidth(SlideElementView& view);
    QSizeF contentSizeOfSlideElementView(const SlideElementView& view, bool constrainWidth) const;
    void verticallyAdjustFrameForView(SlideElementView& view, const SlideElementView* referenceView);
    static double offsetFromOriginToAttribute(std::int64_t attribute, const SlideElementView& view);

    // The foreground step.
    void resetContentFitScaleFactorOnForegroundViews();
    void setFramesOfForegroundViews();
    void fitForegroundViewsVertically();
    // How far the foreground reaches below its lower limit (positive: too
    // tall), doubled when the foreground is centred.
    double overflow();
    // From far below the slide up to the top of the topmost footnote, else
    // the last footer, else the last slide number (the slide's bottom edge
    // without one), in the slide's y-up coordinates.
    QRectF blockedBottomRect();
    void trimOverflowOfForegroundViews();
    void equalizeVerticalSpacingBetweenViews(const std::vector<SlideElementView*>& views);
    static double maximumBaselineToCapHeightSpacingBetweenViews(const std::vector<SlideElementView*>& views);
    static double baselineToCapHeightSpacingBetweenView(const SlideElementView* upper, const SlideElementView* lower);
    void centerViewsVertically(const std::vector<SlideElementView*>& views);

    // Whether the layout reads the height of the foreground stack as a
    // whole: it shrinks, centres or spaces the stack to fit.
    bool isStackHeightRead();
    // Whether the stylesheet stacks each footnote above the next, so that
    // those above one standing over the slide stand over it too.
    bool footnotesStackUpwards();
    // Whether the footnotes laid out block every foreground item from its top.
    bool footnotesBlockEveryForegroundItem();
    // The last foreground item when its content below the slide can be left
    // out without changing what shows (see applyFrames); null otherwise.
    SlideElementView* itemMeasuredOnlyAsFarAsShown();
    // How far below its top that item is measured (slide-view units).
    double shownContentHeight() const;
    // Whether the item, measured short, still reaches far enough below the
    // slide and the blocked area that the rest of it changes nothing shown.
    bool reachesPastEverythingShown(const SlideElementView& view) const;

    // Reaches far below any slide, so that whatever hangs below it is blocked.
    static constexpr double FarBelow = 10000.0;

private:
    double scale() const { return m_tree.scale; }
    QRectF slideBounds() const { return QRectF(QPointF(), m_tree.size); }
    // A rectangle of the view in the slide's y-up coordinates.
    QRectF rectInSlide(const SlideElementView& view) const;
    bool isScalable(const SlideElementView& view) const;

    SlideLayoutTree m_tree;
    StylesheetPtr m_stylesheet;
    SlideContentProperties m_properties;
    std::vector<SlideElementView*> m_leftImages;
    std::vector<SlideElementView*> m_rightImages;
    // Whether footnotes are measured only while they may show, and whether
    // the last pass left some out.
    bool m_footnotesOnlyAsFarAsShown = false;
    bool m_footnotesCut = false;
};

} // namespace sm
