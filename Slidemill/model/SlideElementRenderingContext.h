#pragma once
// The per-slide context through which elements take their text attributes
// from the slide's stylesheet. The rendering layer implements it; the model
// declares only what its own queries need (the theme engine adds the text
// operations of attributed strings).

#include "platform/AttributedString.h"

#include <QColor>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

class SlideElement;
using SlideElementPtr = std::shared_ptr<const SlideElement>;

class SlideElementRenderingContext {
public:
    virtual ~SlideElementRenderingContext() = default;
    // The context for the element's kind, derived from this one (the context
    // itself for kinds that keep it).
    virtual std::shared_ptr<const SlideElementRenderingContext> contextForSlideElement(const SlideElement& element) const = 0;
    // The foreground (text) colour of the context's attributes, if any.
    virtual std::optional<QColor> foregroundColor() const = 0;

    // What elements build their attributed strings with. The defaults are
    // those of a context without a stylesheet: no attributes, nothing hidden,
    // no prefixes or suffixes; the theme engine's context answers them all.
    // The attributes in force; none when the context was made without.
    virtual const std::optional<TextAttributes>& attributes() const
    {
        static const std::optional<TextAttributes> none;
        return none;
    }
    // The elements hidden in the current build step (compared by identity).
    virtual const std::optional<std::vector<SlideElementPtr>>& hiddenElements() const
    {
        static const std::optional<std::vector<SlideElementPtr>> none;
        return none;
    }
    // The context of a list item: its index from 0 among `itemCount` items,
    // at this context's list depth. Null: the item keeps this context.
    virtual std::shared_ptr<const SlideElementRenderingContext> contextForListItem(const SlideElement&, std::uint64_t /*itemIndex*/,
                                                                                   std::uint64_t /*itemCount*/, bool /*ordered*/) const
    {
        return nullptr;
    }
    // The text in the context's attributes, upper-cased in the current locale
    // when they ask for capitals.
    virtual AttributedString renderString(const QString& text) const { return AttributedString(text, attributes().value_or(TextAttributes())); }
    // The string with the stylesheet's prefix for the element before it and
    // its suffix after it, both over the context's attributes.
    virtual AttributedString addPrefixAndSuffixToAttributedString(AttributedString string, const SlideElement&) const { return string; }
    // The marker of an ordered item (number from 1) and of an unordered one,
    // each followed by a tab.
    virtual AttributedString orderedListItemPrefixForIndex(std::uint64_t /*number*/, std::uint64_t /*itemCount*/) const
    {
        return AttributedString(QStringLiteral("\t"));
    }
    virtual AttributedString unorderedListItemPrefix() const { return AttributedString(QStringLiteral("\t")); }
    // The theme's code colours, without the base one, in order; code runs
    // take them by their colour bucket.
    virtual std::optional<std::vector<QColor>> syntaxHighlightColors() const { return std::nullopt; }
};

} // namespace sm
