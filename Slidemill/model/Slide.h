#pragma once
// One slide: its elements in slide order and sorted by role, its source
// range, its options and its build list. Immutable once made; shared as
// std::shared_ptr<const Slide> (stylesheets are looked up per slide object).
//
// Two slides are equal when their foreground and background elements and
// their options are: ranges, presenter notes, footnote elements, footer,
// slide number, split images and the overlay play no part.

#include "model/SlideBuildList.h"
#include "model/SlideElement.h"
#include "model/SlideOptions.h"

#include <QUrl>

#include <cstdint>
#include <memory>

namespace sm {

class AssetProvider;
class SlideElementRenderingContext;

// A span of the source text, in UTF-16 code units.
struct SlideRange {
    std::uint64_t location = 0;
    std::uint64_t length = 0;
    bool operator==(const SlideRange&) const = default;
};

class Slide {
public:
    // children: the slide factory's elements, presenter notes included.
    static std::shared_ptr<const Slide> slideWithChildren(const SlideElements& children, SlideRange range,
                                                          SlideOptions options);

    const SlideElements& children() const { return m_children; }
    const SlideElements& presenterNoteElements() const { return m_presenterNoteElements; }
    const SlideElements& foregroundElements() const { return m_foregroundElements; }
    const SlideElements& headerElements() const { return m_headerElements; }
    const SlideElements& bodyElements() const { return m_bodyElements; }
    const SlideElements& backgroundElements() const { return m_backgroundElements; }
    const SlideElements& footnotes() const { return m_footnotes; }
    const SlideElements& equalityChildren() const { return m_equalityChildren; }
    const SlideRange& range() const { return m_range; }
    const SlideOptions& options() const { return m_options; }
    const SlideBuildList& buildList() const { return m_buildList; }

    // What stylesheets read of a slide.
    bool foregroundHasOnlyHeaders() const;
    bool foregroundHasOnlyQuote() const;
    bool hasOnlyBackgroundElements() const { return m_foregroundElements.empty(); }
    bool hasBackgroundImages() const { return !m_backgroundElements.empty(); }
    bool hasLeftImage() const;
    bool hasRightImage() const;
    bool hasSplitImage() const { return hasLeftImage() || hasRightImage(); }
    bool hasFooter() const;
    bool hasPresenterNotes() const { return !m_presenterNoteElements.empty(); }
    bool hasScalableElement() const;

    // Gathered from every child in order.
    VideoPlayerList videoPlayers() const;
    QStringList warningsWithAssetProvider(const AssetProvider* provider) const;
    std::vector<AssetInfo> assetInfosWithContext(const SlideElementRenderingContext* context) const;
    QVariantList statistics() const;
    // The targets of every link, as URLs.
    std::vector<QUrl> fileLinkURLs() const;

    bool hasAnchorWithName(const QString& name) const;
    // The names of the slide's anchors (those without a name left out),
    // nested ones too, in the slide's order.
    QStringList anchorNames() const;
    // The child after the given one (by identity); nothing for the last child
    // or an element that is no child.
    SlideElementPtr elementAfterElement(const SlideElement* element) const;

    // The same lists, range and options, with a build list of its own.
    std::shared_ptr<const Slide> copy() const;

    bool operator==(const Slide& other) const;
    bool isEqualToSlide(const Slide& other) const { return *this == other; }
    Hash hash() const;
    QString description() const;

private:
    Slide(SlideRange range, SlideOptions options);
    void setChildren(const SlideElements& children);

    SlideElements m_children;
    SlideElements m_presenterNoteElements;
    SlideElements m_foregroundElements;
    SlideElements m_headerElements;
    SlideElements m_bodyElements;
    SlideElements m_backgroundElements;
    SlideElements m_footnotes;
    SlideElements m_equalityChildren;
    SlideRange m_range;
    SlideOptions m_options;
    SlideBuildList m_buildList{std::weak_ptr<const Slide>()};
};

using SlidePtr = std::shared_ptr<const Slide>;

} // namespace sm
