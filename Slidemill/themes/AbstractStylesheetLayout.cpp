// The stylesheet base's answers from its layout values and the slide's
// facts: prefixes, list markers and indents, filters, centring.
#include "themes/AbstractStylesheet.h"
#include "themes/ImageFilter.h"
#include "themes/ThemeResources.h"

#include <algorithm>

namespace sm {

// Only quote authors and footnotes get a prefix; nullopt means that nothing goes before the
// element's text.
std::optional<AttributedString> AbstractStylesheet::prefixForElement(const SlideElement& element) const
{
    // The quote author's type has every bit from 31 up: compare it whole.
    if (element.type() == SlideElementTypeQuoteAuthor) {
        if (!quoteAuthorPrefix())
            return std::nullopt;
        return AttributedString(*quoteAuthorPrefix());
    }
    if (element.type() == SlideElementTypeFootnote) {
        // The footnote's name raised over the footnote style, then a plain space.
        const StylesheetAttributes attributes = superscriptAttributesForAttributes(footnoteAttributesForAttributes(std::nullopt));
        // A footnote without content still gets a prefix, made of an empty name and the space.
        // Missing attributes fall back to default ones.
        AttributedString prefix(element.content().value_or(QString()), attributes.value_or(TextAttributes()));
        prefix.append(QStringLiteral(" "));
        return prefix;
    }
    return std::nullopt;
}

std::optional<AttributedString> AbstractStylesheet::suffixForElement(const SlideElement&) const
{
    return std::nullopt;
}

std::optional<AttributedString> AbstractStylesheet::prefixForOrderedListItemAtIndex(std::uint64_t index, std::uint64_t) const
{
    // The index is printed as it is passed, with nothing added: 3 gives "3.".
    return AttributedString(QStringLiteral("%1.").arg(index));
}

// The choice depends on the length of the list, not on the item, so all items of one list share an
// indent: 9 items use the leading indent, 10 the extended one, even for item 1.
double AbstractStylesheet::orderedListIndentForItemAtIndex(std::uint64_t, std::uint64_t itemCount) const
{
    // Two-digit numbers need the wider indent.
    return itemCount > 9 ? extendedleadingIndentForOrderedList() : leadingIndentForOrderedList();
}

std::shared_ptr<const ImageFilter> AbstractStylesheet::imageFilter() const
{
    return nullptr;
}

std::optional<std::vector<QColor>> AbstractStylesheet::syntaxHighlightColors() const
{
    // The empty check also guards the begin() + 1 below, which would pass the end of an empty
    // list. A single code colour gives an empty vector, not nullopt.
    if (!m_variant || !m_variant->codeColors || m_variant->codeColors->empty())
        return std::nullopt;
    // The first code colour is the one of plain code.
    return std::vector<QColor>(m_variant->codeColors->begin() + 1, m_variant->codeColors->end());
}

// Without a slide the answer is true.
bool AbstractStylesheet::shouldFilterBackgroundImage() const
{
    return !m_slide || !m_slide->hasOnlyBackgroundElements();
}

bool AbstractStylesheet::centerForegroundViews() const
{
    // std::all_of is true for an empty range, so no slide, or a slide without foreground elements,
    // is centred. A mix of media groups and math is not, because one type must hold for all
    // elements.
    static const SlideElements noElements;
    const SlideElements& elements = m_slide ? m_slide->foregroundElements() : noElements;
    const auto allOfType = [&](SlideElementType type) {
        return std::all_of(elements.begin(), elements.end(), [type](const SlideElementPtr& e) { return e->type() == type; });
    };
    return allOfType(SlideElementTypeMediaGroup) || allOfType(SlideElementTypeMath);
}

// Returns nullopt when the stylesheet has no descriptors at all, and an empty list when it has
// some but none matches. Matches keep their order. A null element is passed on as an absent type,
// so each descriptor decides what a missing element means.
std::optional<LayoutDescriptorList> AbstractStylesheet::layoutDescriptorsForElement1(const SlideElement* element1,
                                                                                     const SlideElement* element2) const
{
    if (!layoutDescriptors())
        return std::nullopt;
    const auto typeOf = [](const SlideElement* e) { return e ? std::optional<SlideElementType>(e->type()) : std::nullopt; };
    LayoutDescriptorList matching;
    for (const auto& descriptor : *layoutDescriptors())
        if (descriptor && descriptor->matchesElement1(typeOf(element1), typeOf(element2)))
            matching.push_back(descriptor);
    return matching;
}

QUrl AbstractStylesheet::URLForThemeAssetNamed(const QString& name)
{
    return QUrl::fromLocalFile(ThemeResources::resourcePath(QStringLiteral("Assets/Theme assets/") + name));
}

} // namespace sm
