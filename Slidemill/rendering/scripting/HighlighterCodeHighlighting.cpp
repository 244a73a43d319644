/*
 * Adapts the highlighter to the interface through which the slide model asks for coloured code.
 * Runs become attributes whose foreground colours are markers for a bucket, not colours to paint
 * with, and the language questions are passed straight on.
 */
#include "rendering/scripting/HighlighterCodeHighlighting.h"

#include "foundation/Services.h"
#include "rendering/scripting/Highlighter.h"

namespace sm {

// Only a reference is kept, so the highlighter must outlive this object.
HighlighterCodeHighlighting::HighlighterCodeHighlighting(const Highlighter& highlighter)
    : m_highlighter(highlighter)
{
}

std::optional<AttributedString> HighlighterCodeHighlighting::highlightedText(const QString& code, const QString& language) const
{
    const std::optional<HighlightedCode> highlighted = m_highlighter.highlightedCode(code, language);
    if (!highlighted)
        return std::nullopt;
    // The bucket travels as the blue component of a placeholder colour;
    // text in no bucket is white, which no syntax colour index reaches.
    AttributedString text(highlighted->text);
    for (const HighlightRun& run : highlighted->runs) {
        TextAttributes placeholder;
        // Bucket 3, for example, becomes the colour (0, 0, 3), so the blue component has to be
        // read back as an index before a theme colour can be chosen.
        placeholder.foregroundColor = run.bucket == HighlightBucketNone ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, int(run.bucket));
        text.setAttributes(placeholder, run.range);
    }
    return text;
}

bool HighlighterCodeHighlighting::supportsLanguage(const QString& language) const { return m_highlighter.supportsLanguage(language); }

std::optional<QString> HighlighterCodeHighlighting::suggestionForUnsupportedLanguage(const QString& language) const
{
    return m_highlighter.suggestionForUnsupportedLanguage(language);
}

void HighlighterCodeHighlighting::registerSharedHighlighter()
{
    Services::current().setCodeHighlighting(std::make_shared<HighlighterCodeHighlighting>(Services::current().highlighter()));
}

} // namespace sm
