/*
 * Styles a slide's presenter notes and renders them to text. The stylesheet's constructor sets
 * every style according to the display mode; presenterNotesWithDisplayMode builds a new stylesheet
 * on each call, wraps it in a rendering context and hands both the note elements and the context
 * to the element renderer. scriptPresenterNotes goes through the same path and keeps the
 * characters alone.
 */
#include "themes/PresenterNotesStylesheet.h"

#include "model/SlideElementAttributedString.h"
#include "themes/StylesheetRenderingContext.h"

namespace sm {

namespace {
TextStylePtr style(const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(attributes));
}

// "San Francisco" is served by the font lookup's provider for the system
// font; "Monaco" maps to the bundled monospaced face.
const QString kTextFamily = QStringLiteral("San Francisco");
const QString kCodeFamily = QStringLiteral("Monaco");
} // namespace

PresenterNotesStylesheet::PresenterNotesStylesheet()
    : PresenterNotesStylesheet(SlideDisplayMode::Presentation)
{
}

PresenterNotesStylesheet::PresenterNotesStylesheet(SlideDisplayMode slideDisplayMode)
    : m_slideDisplayMode(slideDisplayMode)
{
    // Printed pages are white: black and larger there.
    const bool exporting = slideDisplayMode == SlideDisplayMode::Export;
    // Size and colour follow the mode, while the paragraph spacing stays 18 in both.
    setParagraph(style({{TextStyleKey::family, kTextFamily},
                        {TextStyleKey::size, exporting ? 96.0 : 36.0},
                        {TextStyleKey::color, exporting ? QColor(Qt::black) : QColor(Qt::white)},
                        {TextStyleKey::paragraphSpacing, 18.0}}));
    // No size or colour is set here or in the styles below, so they need no case for export.
    setStrong(style({{TextStyleKey::family, kTextFamily}, {TextStyleKey::fontTrait, int(FontTrait::Bold)}}));
    setEmphasis(style({{TextStyleKey::family, kTextFamily}, {TextStyleKey::fontTrait, int(FontTrait::Italic)}}));
    setCode(style({{TextStyleKey::family, kCodeFamily}}));
    setInlineCodeBlock(style({{TextStyleKey::family, kCodeFamily}}));
}

AttributedString presenterNotesWithDisplayMode(const Slide& slide, SlideDisplayMode displayMode)
{
    // The mode is passed twice, to the stylesheet and to the renderer; keep the two the same.
    const auto context = StylesheetRenderingContext::contextWithStylesheet(std::make_shared<const PresenterNotesStylesheet>(displayMode),
                                                                           std::nullopt, std::nullopt);
    return attributedStringWithElements(slide.presenterNoteElements(), *context, nullptr, displayMode);
}

QString scriptPresenterNotes(const Slide& slide)
{
    // Taking the plain string drops the attributes, so this mode's white text colour does not
    // matter here.
    return presenterNotesWithDisplayMode(slide, SlideDisplayMode::Presentation).string();
}

} // namespace sm
