#include "themes/builtin/FlowStyles.h"

namespace sm::FlowStyles {

TextStylePtr newStyle(const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(attributes));
}

TextStylePtr derivedStyle(const TextStylePtr& base, const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(base->textStyleWithUpdatedAttributes(attributes));
}

QVariant optionalValue(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : TextStyle::null();
}

QVariant optionalValue(const std::optional<QColor>& value)
{
    return value ? QVariant(*value) : TextStyle::null();
}

HeaderSizes HeaderSizeTable::sizesFor(bool onlyHeaders_, bool splitImage_) const
{
    if (onlyHeaders_)
        return splitImage_ ? onlyHeadersSplitImage : onlyHeaders;
    return splitImage_ ? splitImage : other;
}

void setHeaders(AbstractStylesheet& stylesheet, const TextStylePtr& base, TextStyleAttributes header1Attributes, const HeaderSizes& sizes)
{
    header1Attributes.insert(TextStyleKey::size, sizes.h1);
    const TextStylePtr header1 = derivedStyle(base, header1Attributes);
    const TextStylePtr header2 = derivedStyle(header1, {{TextStyleKey::size, sizes.h2}});
    const TextStylePtr header3 = derivedStyle(header2, {{TextStyleKey::size, sizes.h3}});
    const TextStylePtr header4 = derivedStyle(header3, {{TextStyleKey::size, sizes.h4}});
    stylesheet.setHeader1(header1);
    stylesheet.setHeader2(header2);
    stylesheet.setHeader3(header3);
    stylesheet.setHeader4(header4);
    stylesheet.setHeader5(header4);
    stylesheet.setHeader6(header4);
}

LayoutDescriptorList flowLayoutDescriptors(const Slide& slide, const FlowSpacing& spacing, const EdgeInsets& contentInsets,
                                           const EdgeInsets& footerInsets)
{
    constexpr quint64 headers = 0xFF;
    constexpr quint64 blocks = 0xFF00;
    constexpr quint64 headersAndBlocks = 0xFFFF;
    constexpr quint64 footerLine = 0xC000000000;
    constexpr quint64 footnote = 0x10000000000;
    constexpr quint64 container = 0;
    // Attribute codes of the slide layout.
    enum : qint64 { top = 0, bottom = 1, lastBaseline = 4, capHeight = 5, descender = 6 };
    // Relation codes: place, place at least this far, place from the container.
    enum : qint64 { place = 0, atLeast = 1, fromContainer = 2 };

    const auto rule = SlideLayoutDescriptor::descriptorWithConstant;
    LayoutDescriptorList list;
    if (slide.foregroundHasOnlyHeaders() && slide.hasScalableElement()) {
        list.push_back(rule(headers, descender, place, headers, capHeight, spacing.fitHeaders));
    } else if (slide.foregroundHasOnlyHeaders()) {
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, spacing.onlyHeaders));
    } else {
        list.push_back(rule(headers, lastBaseline, place, headers, capHeight, spacing.headerToHeader));
        list.push_back(rule(blocks, lastBaseline, place, headers, capHeight, spacing.blockToHeader));
        list.push_back(rule(blocks, lastBaseline, place, blocks, capHeight, spacing.blockToBlock));
        list.push_back(rule(headers, top, fromContainer, blocks, capHeight, spacing.headerTopToBlock));
        list.push_back(rule(headers, lastBaseline, atLeast, blocks, capHeight, spacing.headerToBlockAtLeast));
    }
    list.push_back(rule(container, top, place, headersAndBlocks, capHeight, -contentInsets.top));
    list.push_back(rule(footnote, capHeight, place, footnote, lastBaseline, spacing.footnoteToFootnote));
    list.push_back(rule(footerLine, capHeight, place, footnote, lastBaseline, contentInsets.bottom));
    list.push_back(rule(container, bottom, place, footnote, lastBaseline, contentInsets.bottom));
    list.push_back(rule(container, bottom, place, footerLine, lastBaseline, footerInsets.bottom));
    return list;
}

SharedHookForms twoStepLineHooks()
{
    SharedHookForms f;
    f.alternateHeaderColors = true;
    f.strikethroughWithWidth = true;
    f.strikethroughWidth = FontMeasures::bySize(FontMeasures::oneStep(50.0, 2.0, 4.0));
    f.underlineWidth = FontMeasures::bySize(FontMeasures::oneStep(50.0, 2.0, 4.0));
    f.underlineOffset = FontMeasures::bySize(FontMeasures::oneStep(50.0, 4.0, 7.0));
    return f;
}

} // namespace sm::FlowStyles
