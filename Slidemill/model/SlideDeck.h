#pragma once
// A presentation's slides and its deck-wide options. Built whole on the
// thread that reads the document, replaced whole on every read, and only
// read afterwards (on the main thread).

#include "model/Slide.h"
#include "model/SlideDeckOptions.h"

#include <QHash>

#include <optional>

namespace sm {

class SlideDeck {
public:
    SlideDeck(std::vector<SlidePtr> slides, SlideDeckOptions options);
    static std::shared_ptr<const SlideDeck> slideDeckWithSlides(std::vector<SlidePtr> slides, SlideDeckOptions options)
    {
        return std::make_shared<const SlideDeck>(std::move(slides), std::move(options));
    }

    const std::vector<SlidePtr>& slides() const { return m_slides; }
    const SlideDeckOptions& slideDeckOptions() const { return m_options; }
    std::size_t numberOfSlides() const { return m_slides.size(); }

    // Nothing at or past the end.
    SlidePtr slideAtIndex(std::size_t index) const { return index < m_slides.size() ? m_slides[index] : nullptr; }
    // The index of that very slide object.
    std::optional<std::size_t> indexOfSlide(const Slide* slide) const;
    std::optional<std::size_t> indexOfSlideWithAnchor(const QString& name) const;
    // The first slide whose source range holds the position.
    std::optional<std::size_t> indexOfSlideForCharacterPosition(std::uint64_t position) const;
    bool hasPresenterNotes() const;

    // Per slide: the URLs of its assets, then of its links; the document
    // checks them against the folder grants.
    std::vector<std::vector<QUrl>> permissionRequiringURLsPerSlide() const;
    QVariantList statistics() const;
    const std::optional<ThemeDescriptor>& defaultThemeDescriptor() const { return m_options.defaultThemeDescriptor(); }

private:
    std::vector<SlidePtr> m_slides;
    SlideDeckOptions m_options;
    // Each slide object with its index, ordered by address: every page of a
    // drawing asks for its slide's index, so the look-up halves rather than walks.
    std::vector<std::pair<const Slide*, std::size_t>> m_indexBySlide;
    // Each anchor name with the first slide that has it.
    QHash<QString, std::size_t> m_slideByAnchor;
};

using SlideDeckPtr = std::shared_ptr<const SlideDeck>;

} // namespace sm
