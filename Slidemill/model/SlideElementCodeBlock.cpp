/*
 * Highlights a code block's text once, when the element is built, and gives it its final colours
 * each time they are asked for. The stored text carries placeholder colours whose blue channel is
 * an index, so one highlight serves contexts with different syntax colours. coloredTextWithContext
 * swaps the placeholders for the context's colours and then dims lines as the metadata parser
 * says. Code that cannot be highlighted stays as plain text, and the warnings report a named
 * language that is not supported.
 */
#include "foundation/Services.h"
#include "model/CodeHighlighting.h"
#include "model/SlideElementKinds.h"
#include "model/SlideElementRenderingContext.h"

namespace sm {

namespace {

// What a code block shows when its code cannot be highlighted: every
// character white, which no syntax colour claims, so it takes the base style.
AttributedString plainCode(const QString& code)
{
    TextAttributes white;
    white.foregroundColor = QColor(0xFF, 0xFF, 0xFF);
    return AttributedString(code, white);
}

AttributedString highlightedCode(const QString& code, const std::optional<QString>& language, bool supported)
{
    // A block without a language counts as supported, so the language is tested here as well
    // before it is dereferenced below.
    if (!supported || !language || language->isEmpty())
        return plainCode(code);
    const std::shared_ptr<const CodeHighlighting> highlighting = Services::current().codeHighlighting();
    if (!highlighting)
        return plainCode(code);
    return highlighting->highlightedText(code, *language).value_or(plainCode(code));
}

// The ranges of the text's lines, line terminators excluded, in order.
std::vector<TextRange> lineRanges(const QString& text)
{
    // There is one range more than there are line ends: empty text gives one empty range, and a
    // final line feed gives an empty last line.
    std::vector<TextRange> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool terminator = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029)
                                || c == QChar(0x0085);
        if (!terminator)
            continue;
        lines.push_back({start, i - start});
        // CR LF ends one line, not two: "a\r\nb" gives the ranges {0, 1} and {3, 1}. Counting it
        // twice would shift the line numbers passed to shouldDimLine.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines.push_back({start, text.size() - start});
    return lines;
}

} // namespace

SlideElementCodeBlock::SlideElementCodeBlock(SlideElementType type, std::optional<SlideElements> children,
                                             std::optional<QString> content, std::optional<QString> metaContent)
    : SlideElementBlock(type, std::move(children), std::move(content), std::move(metaContent))
    , m_metadataParser(this->metaContent().value_or(QString()))
{
    // The arguments have been moved into the base class, so the text is read back through the
    // accessors. By now the base and m_metadataParser are complete.
    m_highlightedText = highlightedCode(this->content().value_or(QString()), language(), languageIsSupported());
}

// Asks the service current at the time of the call, so a later answer can differ from the one the
// constructor highlighted with.
bool SlideElementCodeBlock::languageIsSupported() const
{
    const std::optional<QString> name = language();
    if (!name || name->isEmpty())
        return true;
    const std::shared_ptr<const CodeHighlighting> highlighting = Services::current().codeHighlighting();
    return highlighting && highlighting->supportsLanguage(*name);
}

QVariantMap SlideElementCodeBlock::statistics() const
{
    QVariantMap stats = SlideElement::statistics();
    stats.insert(QStringLiteral("language"), language().value_or(QString()));
    return stats;
}

QStringList SlideElementCodeBlock::warningsWithAssetProvider(const AssetProvider*) const
{
    if (languageIsSupported())
        return {};
    const QString name = language().value_or(QString());
    const std::shared_ptr<const CodeHighlighting> highlighting = Services::current().codeHighlighting();
    if (const std::optional<QString> suggestion = highlighting ? highlighting->suggestionForUnsupportedLanguage(name) : std::nullopt)
        return {QStringLiteral("Did you mean '%1'?").arg(*suggestion)};
    return {QStringLiteral("Unsupported language: %1").arg(name)};
}

AttributedString SlideElementCodeBlock::coloredTextWithContext(const SlideElementRenderingContext& context) const
{
    const std::vector<QColor> syntaxColors = context.syntaxHighlightColors().value_or(std::vector<QColor>());
    const TextAttributes base = context.attributes().value_or(TextAttributes());

    // Each placeholder colour becomes the syntax colour of its bucket; fonts
    // and paragraph styles are the context's throughout.
    AttributedString result = m_highlightedText;
    m_highlightedText.enumerateAttribute(TextAttributeKey::ForegroundColor, m_highlightedText.range(),
                                         [&](const TextAttributes& attributes, TextRange range, bool&) {
                                             // Blue 2 takes syntaxColors[2]. White and uncoloured
                                             // runs give 255, which is out of range for a palette
                                             // of, say, five colours, so they keep the base
                                             // colour.
                                             const std::size_t bucket =
                                                 attributes.foregroundColor ? std::size_t(attributes.foregroundColor->blue()) : 255;
                                             TextAttributes runAttributes = base;
                                             if (bucket < syntaxColors.size())
                                                 runAttributes.foregroundColor = syntaxColors[bucket];
                                             result.setAttributes(runAttributes, range);
                                         });

    // Lines outside the highlight ranges at 30 % opacity, the others opaque.
    const AttributedString coloured = result;
    // Runs are read from the copy while result is changed. Line numbers count from 0, and line
    // ends lie in no range, so their colour is left alone.
    const std::vector<TextRange> lines = lineRanges(coloured.string());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const float alpha = m_metadataParser.shouldDimLine(std::int64_t(line)) ? 0.3f : 1.0f;
        coloured.enumerateAttribute(TextAttributeKey::ForegroundColor, lines[line], [&](const TextAttributes& attributes, TextRange range, bool&) {
            if (!attributes.foregroundColor)
                return;
            TextAttributes colour;
            colour.foregroundColor = *attributes.foregroundColor;
            // This sets the alpha rather than scaling it, so a translucent syntax colour turns
            // opaque on a line that is not dimmed.
            colour.foregroundColor->setAlphaF(alpha);
            result.addAttributes(colour, range);
        });
    }
    return result;
}

} // namespace sm
