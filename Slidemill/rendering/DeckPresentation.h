#pragma once
// A presentation of one deck in one bound theme at one aspect ratio, for the
// tools, tests and benchmarks that render slides without a document. It
// prepares the theme's stylesheets for every deck it takes: all of them up
// front, or each when first asked for (see Theme), for one walk through the
// slides in order with bounded memory.

#include "rendering/SlidePresentation.h"

#include <optional>

namespace sm {

class DeckPresentation : public SlidePresentation {
public:
    enum class Stylesheets { Prepared,
                             OnDemand };

    // The theme may be null (nothing is styled then).
    DeckPresentation(SlideDeckPtr slideDeck, Theme::Ptr theme, AspectRatio aspectRatio,
                     Stylesheets stylesheets = Stylesheets::Prepared);

    SlideDeckPtr slideDeck() const override { return m_slideDeck; }
    Theme::Ptr theme() const override { return m_theme; }
    AspectRatio aspectRatio() const override { return m_aspectRatio; }

    // Prepares the stylesheets for the new deck, keeps it and posts
    // PresentationDidChangeSlidesNotification with the diff, when there is one.
    void updateForSlideDeck(SlideDeckPtr slideDeck, std::optional<SlideDeckDiff> diff);

private:
    void prepareStylesheets();

    SlideDeckPtr m_slideDeck;
    Theme::Ptr m_theme;
    AspectRatio m_aspectRatio;
    Stylesheets m_stylesheets;
};

} // namespace sm
