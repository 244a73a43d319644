// Sketchnote's header separators: a drawing under each header that another
// header follows on a slide of only headers, rotating through three
// drawings across the deck (the theme counts them), and the stylesheet's
// equality, which includes where the slide's rotation starts.
#include "themes/builtin/SketchnoteTheme.h"

#include "foundation/StringExtras.h"
#include "themes/TextAttachments.h"
#include "themes/builtin/ThemeAssetImage.h"

#include <algorithm>

namespace sm {

namespace {

// The drawings of each separator name.
constexpr std::uint64_t drawingCount = 3;

// Points between a header and its separator: more under smaller headers,
// and more beside a half-slide picture.
double separatorSpacing(SlideElementType headerType, bool split)
{
    switch (headerType) {
    case SlideElementTypeHeader1:
        return split ? 24 : 0;
    case SlideElementTypeHeader2:
        return split ? 27 : 17;
    case SlideElementTypeHeader3:
        return split ? 38 : 33;
    default:
        return split ? 42 : 39;
    }
}

} // namespace

std::uint64_t SketchnoteStylesheet::numberOfSeparators() const
{
    if (!slide() || !slide()->foregroundHasOnlyHeaders() || slide()->headerElements().empty())
        return 0;
    return slide()->headerElements().size() - 1;
}

std::optional<AttributedString> SketchnoteStylesheet::suffixForElement(const SlideElement& element) const
{
    if (!slide())
        return BuiltinStylesheet::suffixForElement(element);
    const Slide& s = *slide();
    const SlideElementPtr next = s.elementAfterElement(&element);
    if (!element.isHeaderElement() || !s.foregroundHasOnlyHeaders() || s.hasScalableElement() || !next || !next->isHeaderElement())
        return BuiltinStylesheet::suffixForElement(element);
    const SlideElements& headers = s.headerElements();
    const auto position =
        std::find_if(headers.begin(), headers.end(), [&element](const SlideElementPtr& header) { return header.get() == &element; });
    const std::uint64_t positionAmongHeaders = std::uint64_t(position - headers.begin());
    return headerSeparatorWithSpacing(separatorSpacing(element.type(), s.hasSplitImage()),
                                      (m_separatorIndex + positionAmongHeaders) % drawingCount);
}

AttributedString SketchnoteStylesheet::headerSeparatorWithSpacing(double spacing, std::uint64_t separatorIndex) const
{
    const QString name = QStringLiteral("%1-%2.pdf").arg(scheme().separatorName().value_or(QString())).arg(separatorIndex);
    const QImage drawing = ThemeAssetImage::imageWithContentsOfURL(URLForThemeAssetNamed(name));
    AttributedString separator = StringExtras::brk_attributedString(QStringLiteral("\n"));
    separator.append(TextAttachments::brk_attributedStringWithImage(drawing));
    // Centred under the header, in a line no taller than a point, so the
    // drawing adds no height of its own between the headers.
    TextAttributes paragraph = ParagraphStyleExtras::brk_attributesWithParagraphSpacing(0.0, spacing, TextAlignment::Center);
    paragraph.paragraphStyle->maximumLineHeight = 1.0;
    separator.addAttributes(paragraph, separator.range());
    return separator;
}

bool SketchnoteStylesheet::isEqual(const AbstractStylesheet& other) const
{
    if (this == &other)
        return true;
    const auto* sketchnote = dynamic_cast<const SketchnoteStylesheet*>(&other);
    return sketchnote && BuiltinStylesheet::isEqual(other) && m_separatorIndex == sketchnote->m_separatorIndex;
}

Hash SketchnoteStylesheet::hash() const
{
    return combineHash(BuiltinStylesheet::hash(), m_separatorIndex);
}

} // namespace sm
