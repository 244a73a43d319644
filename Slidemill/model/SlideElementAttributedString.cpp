// The attributed strings of the text kinds of slide elements. Each element
// asks the context it is given for the context of its own kind, builds its
// text there from its content or its children, and (block kinds) adds the
// stylesheet's prefix and suffix for itself.
#include "model/SlideElementAttributedString.h"
#include "model/SlideDisplayMode.h"

#include "foundation/StringExtras.h"
#include "model/AssetInfo.h"
#include "model/SlideElementKinds.h"
#include "model/SlideElementMedia.h"

#include <algorithm>

namespace sm {

namespace {

using ContextPtr = std::shared_ptr<const SlideElementRenderingContext>;

// The context the element derives; a context that derives nothing leaves
// the element in the given one.
const SlideElementRenderingContext& derivedContext(const SlideElement& element, const SlideElementRenderingContext& context,
                                                   ContextPtr& holder)
{
    holder = context.contextForSlideElement(element);
    return holder ? *holder : context;
}

const SlideElements& childrenOf(const SlideElement& element)
{
    static const SlideElements none;
    return element.children() ? *element.children() : none;
}

AttributedString childrenString(const SlideElement& element, const SlideElementRenderingContext& context,
                                const AssetProvider* assetProvider, SlideDisplayMode displayMode)
{
    return attributedStringWithElements(childrenOf(element), context, assetProvider, displayMode);
}

// The content with the context's attributes, as written: slide numbers and
// inline code never change their letter case.
AttributedString contentAsWritten(const SlideElement& element, const SlideElementRenderingContext& context)
{
    return AttributedString(element.content().value_or(QString()), context.attributes().value_or(TextAttributes()));
}

bool isHidden(const SlideElement& element, const SlideElementRenderingContext& context)
{
    const auto& hidden = context.hiddenElements();
    return hidden && std::any_of(hidden->begin(), hidden->end(), [&](const SlideElementPtr& e) { return e.get() == &element; });
}

// Each item on a line of its own, with its number or bullet before it; an
// item hidden in this build step keeps its space, drawn blank.
AttributedString listString(const SlideElement& list, const SlideElementRenderingContext& context, const AssetProvider* assetProvider,
                            SlideDisplayMode displayMode)
{
    ContextPtr holder;
    const SlideElementRenderingContext& listContext = derivedContext(list, context, holder);
    const SlideElements& items = childrenOf(list);
    const bool ordered = !items.empty() && items.front()->type() == SlideElementTypeOrderedListItem;
    const std::uint64_t count = items.size();

    AttributedString result;
    for (std::uint64_t i = 0; i < count; ++i) {
        const SlideElement& item = *items[i];
        const ContextPtr itemContextHolder = listContext.contextForListItem(item, i, count, ordered);
        const SlideElementRenderingContext& itemContext = itemContextHolder ? *itemContextHolder : listContext;
        if (i > 0)
            result.append(QStringLiteral("\n"));
        // The item derives its own text context from the list's.
        AttributedString itemString = item.attributedStringWithContext(listContext, assetProvider, displayMode).value_or(AttributedString());
        itemString.insert(0, ordered ? itemContext.orderedListItemPrefixForIndex(i + 1, count) : itemContext.unorderedListItemPrefix());
        if (isHidden(item, listContext)) {
            TextAttributes hidden;
            hidden.hidden = true;
            itemString.addAttributes(hidden, itemString.range());
        }
        result.append(itemString);
    }
    return listContext.addPrefixAndSuffixToAttributedString(std::move(result), list);
}

// A tab before the text and after every inner line feed, in the attributes
// of the text's first character. Soft line ends (U+2028) stay as they are.
AttributedString indentedBlock(AttributedString block)
{
    const TextAttributes tabAttributes = block.attributesAt(0);
    const QString& text = block.string();
    for (qsizetype i = text.size() - 2; i >= 0; --i)
        if (text.at(i) == QLatin1Char('\n'))
            block.insert(i + 1, QStringLiteral("\t"), tabAttributes);
    block.insert(0, QStringLiteral("\t"), tabAttributes);
    return block;
}

// The first child as it is; every later block-level child on a new line,
// indented by a tab unless it is a nested list (its depth indents it).
AttributedString listItemString(const SlideElement& item, const SlideElementRenderingContext& context,
                                const AssetProvider* assetProvider, SlideDisplayMode displayMode)
{
    ContextPtr holder;
    const SlideElementRenderingContext& itemContext = derivedContext(item, context, holder);
    const SlideElements& children = childrenOf(item);

    AttributedString result;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const SlideElement& child = *children[i];
        const std::optional<AttributedString> childString = child.attributedStringWithContext(itemContext, assetProvider, displayMode);
        if (!childString)
            continue;
        const bool isList = child.type() == SlideElementTypeList;
        if (i == 0 || !(isList || child.blockLevelElement())) {
            result.append(*childString);
            continue;
        }
        result = AttributedStringExtras::brk_attributedStringByTrimmingTrailingCharactersInSet(result, CharacterSets::newline());
        result.append(QStringLiteral("\n"), itemContext.attributes().value_or(TextAttributes()));
        result.append(isList ? *childString : indentedBlock(*childString));
    }
    return itemContext.addPrefixAndSuffixToAttributedString(std::move(result), item);
}

// The rendered formula as one attachment character with the context's
// attributes beneath, at the size of the context's font: a formula typeset
// at the typesetting size shows at the text's size. Asked of the provider
// under the same asset URL the formula was loaded under.
std::optional<AttributedString> mathString(const SlideElement& math, const SlideElementRenderingContext& mathContext,
                                           const AssetProvider* assetProvider)
{
    if (!assetProvider)
        return std::nullopt;
    const TextAttributes base = mathContext.attributes().value_or(TextAttributes());
    const AssetInfo asset = AssetInfo::assetInfoWithFormula(math.content().value_or(QString()), mathContext.foregroundColor());
    const double scale = base.font ? base.font->pointSize / formulaTypesettingSize : 1.0;
    TextAttributes attachment;
    attachment.attachment = assetProvider->formulaAttachmentForItemAtURL(asset.url(), scale);
    if (!attachment.attachment)
        return std::nullopt;
    return AttributedStringExtras::brk_attributedStringByAddingBaseAttributes(AttributedString(QString(QChar(0xFFFC)), attachment), base);
}

} // namespace

std::optional<AttributedString> SlideElement::attributedStringWithContext(const SlideElementRenderingContext& context,
                                                                          const AssetProvider* assetProvider,
                                                                          SlideDisplayMode displayMode) const
{
    ContextPtr holder;
    switch (type()) {
    case SlideElementTypeText:
        return context.renderString(content().value_or(QString()));

    case SlideElementTypeEmphasis:
    case SlideElementTypeStrong:
    case SlideElementTypeStrikethrough:
    case SlideElementTypeSubscript:
    case SlideElementTypeSuperscript:
    case SlideElementTypeLink:
        return childrenString(*this, derivedContext(*this, context, holder), assetProvider, displayMode);

    case SlideElementTypeInlineCode:
    case SlideElementTypeSlideNumber:
        return contentAsWritten(*this, derivedContext(*this, context, holder));

    case SlideElementTypeFootnoteReference: {
        // The name is one unit: it never breaks across lines.
        QString name = content().value_or(QString());
        name.replace(QLatin1Char(' '), QChar(0x00A0));
        return derivedContext(*this, context, holder).renderString(name);
    }

    case SlideElementTypeEmoji: {
        // The emoji takes the attributes of the text around it.
        const auto* emoji = dynamic_cast<const SlideElementEmoji*>(this);
        const QString text = emoji ? emoji->emojiText() : content().value_or(QString());
        const SlideElementRenderingContext& derived = derivedContext(*this, context, holder);
        return AttributedString(text, derived.attributes().value_or(TextAttributes()));
    }

    case SlideElementTypeHeader1:
    case SlideElementTypeHeader2:
    case SlideElementTypeHeader3:
    case SlideElementTypeHeader4:
    case SlideElementTypeHeader5:
    case SlideElementTypeHeader6:
    case SlideElementTypeParagraph:
    case SlideElementTypeQuote:
    case SlideElementTypeQuoteAuthor:
    case SlideElementTypeFooter:
    case SlideElementTypeFootnote: {
        const SlideElementRenderingContext& derived = derivedContext(*this, context, holder);
        return derived.addPrefixAndSuffixToAttributedString(childrenString(*this, derived, assetProvider, displayMode), *this);
    }

    case SlideElementTypeList:
        return listString(*this, context, assetProvider, displayMode);

    case SlideElementTypeOrderedListItem:
    case SlideElementTypeUnorderedListItem:
        return listItemString(*this, context, assetProvider, displayMode);

    case SlideElementTypePresenterNote:
        // Notes are rendered in exactly the context they are given.
        return childrenString(*this, context, assetProvider, displayMode);

    case SlideElementTypeCodeBlock: {
        const auto* codeBlock = dynamic_cast<const SlideElementCodeBlock*>(this);
        if (!codeBlock)
            return std::nullopt;
        const SlideElementRenderingContext& derived = derivedContext(*this, context, holder);
        return derived.addPrefixAndSuffixToAttributedString(codeBlock->coloredTextWithContext(derived), *this);
    }

    case SlideElementTypeLineBreak:
        return AttributedString(QStringLiteral("\n"));

    case SlideElementTypeMath:
        return mathString(*this, derivedContext(*this, context, holder), assetProvider);

    case SlideElementTypeImage: {
        // A picture among text: one attachment in the context's attributes.
        const auto* image = dynamic_cast<const SlideElementMedia*>(this);
        if (!image || !assetProvider)
            return std::nullopt;
        const std::optional<TextAttributes>& attributes = context.attributes();
        const std::optional<double> relativeSize = image->hasExplicitSize() ? std::optional<double>(image->relativeSize()) : std::nullopt;
        auto attachment = assetProvider->imageTextAttachment(image->URL(), relativeSize, attributes ? attributes->font : std::nullopt);
        if (!attachment)
            return std::nullopt;
        TextAttributes attachmentAttributes = attributes.value_or(TextAttributes());
        attachmentAttributes.attachment = std::move(attachment);
        return AttributedString(QString(QChar(0xFFFC)), attachmentAttributes);
    }

    default:
        // Tables, rows, cells, media groups, anchors: drawn by the renderer.
        return std::nullopt;
    }
}

AttributedString attributedStringWithElements(const SlideElements& elements, const SlideElementRenderingContext& context,
                                              const AssetProvider* assetProvider, SlideDisplayMode displayMode)
{
    const AttributedString separator(QStringLiteral("\n"), context.attributes().value_or(TextAttributes()));
    AttributedString result;
    bool first = true;
    for (const SlideElementPtr& element : elements) {
        if (!first && element->blockLevelElement())
            result.append(separator);
        first = false;
        if (const std::optional<AttributedString> string = element->attributedStringWithContext(context, assetProvider, displayMode))
            result.append(*string);
    }
    return result;
}

bool blockLevelElements(const SlideElements& elements)
{
    return !elements.empty() && elements.back()->blockLevelElement();
}

AttributedString cellContentWithContext(const SlideElement& cell, const SlideElementRenderingContext& context,
                                        const AssetProvider* assetProvider, SlideDisplayMode displayMode)
{
    ContextPtr holder;
    return childrenString(cell, derivedContext(cell, context, holder), assetProvider, displayMode);
}

} // namespace sm
