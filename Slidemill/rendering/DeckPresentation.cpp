/*
 * Passes each deck to the theme for stylesheet preparation, at construction and again on
 * replacement, before observers hear of the change.
 */
#include "rendering/DeckPresentation.h"

#include "platform/NotificationCenter.h"

#include <QVariant>

namespace sm {

DeckPresentation::DeckPresentation(SlideDeckPtr slideDeck, Theme::Ptr theme, AspectRatio aspectRatio, Stylesheets stylesheets)
    : m_slideDeck(std::move(slideDeck))
    , m_theme(std::move(theme))
    , m_aspectRatio(aspectRatio)
    , m_stylesheets(stylesheets)
{
    prepareStylesheets();
}

void DeckPresentation::updateForSlideDeck(SlideDeckPtr slideDeck, std::optional<SlideDeckDiff> diff)
{
    m_slideDeck = std::move(slideDeck);
    // Reads m_slideDeck, so it follows the assignment; it precedes the post so that observers
    // reacting at once find the theme set up for this deck.
    prepareStylesheets();
    QVariantMap userInfo;
    // Without a diff the notification still goes out, with empty userInfo.
    if (diff)
        userInfo.insert(PresentationDidChangeSlidesDiffKey, QVariant::fromValue(std::make_shared<const SlideDeckDiff>(std::move(*diff))));
    NotificationCenter::defaultCenter().post(PresentationDidChangeSlidesNotification, this, userInfo);
}

void DeckPresentation::prepareStylesheets()
{
    if (!m_theme || !m_slideDeck)
        return;
    if (m_stylesheets == Stylesheets::OnDemand)
        m_theme->prepareStylesheetsOnDemandForSlideDeck(m_slideDeck, m_aspectRatio);
    else
        m_theme->prepareStylesheetsForSlideDeck(m_slideDeck, m_aspectRatio);
}

} // namespace sm
