#pragma once
// What the renderer asks of a slide's stylesheet: the text attributes of
// each kind of element, the prefixes and suffixes around elements, list
// markers and indents, the background filter and the slide's layout values.
//
// Every attributes operation takes the attributes of the enclosing text (none
// at the top of a slide's text) and answers the element's attributes. The
// slide's stylesheets are made by its theme and not changed afterwards; they
// are shared as std::shared_ptr<const Stylesheet>.
//
// AbstractStylesheet answers all of it; themes derive from that.

#include "platform/AttributedString.h"
#include "platform/TextAttributes.h"
#include "themes/SlideLayoutDescriptor.h"
#include "themes/TextStyle.h"
#include "SlidemillLib/Hash.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

class ImageFilter;
class SlideElement;

// The attributes handed in and out: none stands for "no enclosing text".
using StylesheetAttributes = std::optional<TextAttributes>;
using LayoutDescriptorList = std::vector<SlideLayoutDescriptor::Ptr>;

// Insets from a rectangle's edges, points.
struct EdgeInsets {
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;

    bool operator==(const EdgeInsets&) const = default;
    Hash hash() const { return hashMembers(top, left, bottom, right); }
};

class Stylesheet {
public:
    virtual ~Stylesheet() = default;

    // Element attributes.
    virtual StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    // Levels 1 to 6; the element is the header being styled.
    virtual StylesheetAttributes headerAttributesForAttributes(const StylesheetAttributes& attributes, const SlideElement* slideElement,
                                                               std::uint64_t level) const = 0;
    virtual StylesheetAttributes codeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes blockQuoteAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes quoteAuthorAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes inlineCodeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes linkAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    // idx from 0 among itemCount items; level = list nesting depth from 1.
    virtual StylesheetAttributes listItemAttributesForAttributes(const StylesheetAttributes& attributes, std::uint64_t idx,
                                                                 std::uint64_t itemCount, std::uint64_t level, bool ordered) const = 0;
    virtual StylesheetAttributes subscriptAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes mathAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes footerAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes slideNumberAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes paragraphAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes listAttributesForAttributes(const StylesheetAttributes& attributes, std::uint64_t level,
                                                             bool ordered) const = 0;
    virtual StylesheetAttributes strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes superscriptAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes footnoteAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes footnoteReferenceAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes orderedListNumberAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    virtual StylesheetAttributes unorderedListNumberAttributesForAttributes(const StylesheetAttributes& attributes) const = 0;
    // Alignments 0 left, 1 right, 2 centre; any other value is taken as left.
    virtual StylesheetAttributes tableHeaderAttributesForAttributes(const StylesheetAttributes& attributes, std::int64_t alignment) const = 0;
    virtual StylesheetAttributes tableCellAttributesForAttributes(const StylesheetAttributes& attributes,
                                                                  std::int64_t contentAlignment) const = 0;
    // The style laid over the attributes; no style: the attributes unchanged.
    virtual StylesheetAttributes updateAttributesWithTextStyle(const StylesheetAttributes& attributes, const TextStylePtr& style,
                                                               bool override) const = 0;

    // Text around elements and list items; none adds nothing.
    virtual std::optional<AttributedString> prefixForElement(const SlideElement& element) const = 0;
    virtual std::optional<AttributedString> suffixForElement(const SlideElement& element) const = 0;
    // The marker of ordered item `index` (counted from 1) of `itemCount`.
    virtual std::optional<AttributedString> prefixForOrderedListItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const = 0;
    // The indent per nesting level of an ordered list's items.
    virtual double orderedListIndentForItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const = 0;

    // A new filter for background images on every call; none: unfiltered.
    virtual std::shared_ptr<const ImageFilter> imageFilter() const = 0;
    // The colours handed to code highlighting, in order.
    virtual std::optional<std::vector<QColor>> syntaxHighlightColors() const = 0;
    virtual bool shouldFilterBackgroundImage() const = 0;
    // Whether the slide layout centres the foreground vertically.
    virtual bool centerForegroundViews() const = 0;
    // The layout rules between two vertically adjacent elements (none: the
    // foreground container), in their stored order.
    virtual std::optional<LayoutDescriptorList> layoutDescriptorsForElement1(const SlideElement* element1,
                                                                             const SlideElement* element2) const = 0;

    // Layout values.
    virtual const std::optional<QColor>& backgroundColor() const = 0;
    virtual const std::optional<QString>& quoteAuthorPrefix() const = 0;
    virtual const std::optional<QString>& unorderedListBullet() const = 0;
    virtual double leadingIndentForUnorderedList() const = 0;
    virtual double leadingIndentForOrderedList() const = 0;
    virtual double extendedleadingIndentForOrderedList() const = 0;
    virtual EdgeInsets contentInsets() const = 0;
    virtual EdgeInsets footerInsets() const = 0;
    virtual std::uint64_t inlineImageAlignment() const = 0;
    virtual const std::optional<QString>& consolidatedSlideNumberSuffix() const = 0;
    virtual const std::optional<LayoutDescriptorList>& layoutDescriptors() const = 0;
    virtual const std::shared_ptr<const TableStyleDescriptor>& tableStyleDescriptor() const = 0;
};

using StylesheetPtr = std::shared_ptr<const Stylesheet>;

} // namespace sm
