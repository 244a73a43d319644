#pragma once
// The base of every slide stylesheet: built-in themes, custom themes and the
// presenter notes derive from it.
//
// A stylesheet knows the slide it styles, the colour scheme (already
// carrying the slide's colour override) and the deck's aspect ratio, holds
// one TextStyle per kind of element and the slide's layout values, and
// answers the Stylesheet interface from them: an element's attributes are
// the enclosing attributes with the element's style laid over them.
//
// A theme's stylesheet is made in two steps, so that its own setup runs on
// the finished object (a virtual call from a constructor would reach this
// base only):
//
//   class WorkStylesheet : public AbstractStylesheet {
//   public:
//       using AbstractStylesheet::AbstractStylesheet;
//   protected:
//       void setup() override { setParagraph(...); setBackgroundColor(...); }
//       // and any hook it overrides, e.g.
//       StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& a) const override;
//   };
//   auto sheet = AbstractStylesheet::make<WorkStylesheet>(variant, slide, aspectRatio);
//
// Overrides take effect wherever the base calls an operation of its own
// (the footnote prefix, list items, every attributes operation going
// through updateAttributesWithTextStyle), since all of them are virtual.

#include "model/Slide.h"
#include "themes/AspectRatio.h"
#include "themes/Stylesheet.h"
#include "themes/ThemeVariant.h"

#include <QUrl>

#include <array>
#include <memory>
#include <utility>

namespace sm {

// X(field, Setter) for each element style, in the order of equality and
// hashing.
#define SM_STYLESHEET_TEXT_STYLES(X)                                                                                   \
    X(header1, Header1)                                                                                                \
    X(header2, Header2)                                                                                                \
    X(header3, Header3)                                                                                                \
    X(header4, Header4)                                                                                                \
    X(header5, Header5)                                                                                                \
    X(header6, Header6)                                                                                                \
    X(blockQuote, BlockQuote)                                                                                          \
    X(paragraph, Paragraph)                                                                                            \
    X(code, Code)                                                                                                      \
    X(emphasis, Emphasis)                                                                                              \
    X(link, Link)                                                                                                      \
    X(inlineCodeBlock, InlineCodeBlock)                                                                                \
    X(strong, Strong)                                                                                                  \
    X(quoteAuthor, QuoteAuthor)                                                                                        \
    X(list, List)                                                                                                      \
    X(listItem, ListItem)                                                                                              \
    X(unorderedListBulletStyle, UnorderedListBulletStyle)                                                              \
    X(orderedListNumberStyle, OrderedListNumberStyle)                                                                  \
    X(math, Math)                                                                                                      \
    X(footer, Footer)                                                                                                  \
    X(slideNumber, SlideNumber)                                                                                        \
    X(footnote, Footnote)                                                                                              \
    X(footnoteReference, FootnoteReference)                                                                            \
    X(superscript, Superscript)                                                                                        \
    X(subscript, Subscript)                                                                                            \
    X(tableHeader, TableHeader)                                                                                        \
    X(tableCell, TableCell)

class AbstractStylesheet : public Stylesheet {
public:
    using VariantPtr = std::shared_ptr<const ThemeVariant>;

    // Makes a stylesheet of class S and runs its setup once; the result is
    // complete and is not changed afterwards.
    template <class S, class... Args>
    static std::shared_ptr<S> make(Args&&... args)
    {
        auto stylesheet = std::make_shared<S>(std::forward<Args>(args)...);
        static_cast<AbstractStylesheet*>(stylesheet.get())->setup();
        return stylesheet;
    }

    // Stores the slide's facts and presets superscript, subscript and the
    // footnote reference (the very superscript style). Use make<S>().
    AbstractStylesheet(VariantPtr variant, SlidePtr slide, AspectRatio aspectRatio);
    ~AbstractStylesheet() override = default;
    AbstractStylesheet(const AbstractStylesheet&) = delete;
    AbstractStylesheet& operator=(const AbstractStylesheet&) = delete;

    // The facts.
    const SlidePtr& slide() const { return m_slide; }
    const VariantPtr& variant() const { return m_variant; }
    // The scheme as the theme's own scheme class; null when it is another.
    template <class V>
    std::shared_ptr<const V> variantAs() const { return std::dynamic_pointer_cast<const V>(m_variant); }
    AspectRatio aspectRatio() const { return m_aspectRatio; }

    // Element styles: a getter and a setter each.
#define SM_STYLESHEET_STYLE_ACCESSORS(field, Setter)                                                                   \
    const TextStylePtr& field() const { return m_styles[Style##Setter]; }                                            \
    void set##Setter(TextStylePtr style) { m_styles[Style##Setter] = std::move(style); }
    SM_STYLESHEET_TEXT_STYLES(SM_STYLESHEET_STYLE_ACCESSORS)
#undef SM_STYLESHEET_STYLE_ACCESSORS

    // Every element style with its field name, in order (absent ones too).
    std::vector<std::pair<QString, TextStylePtr>> namedTextStyles() const;

    // Stylesheet: element attributes.
    StylesheetAttributes emphasisAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes strongAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes headerAttributesForAttributes(const StylesheetAttributes& attributes, const SlideElement* slideElement,
                                                       std::uint64_t level) const override;
    StylesheetAttributes codeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes blockQuoteAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes quoteAuthorAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes inlineCodeBlockAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes linkAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes listItemAttributesForAttributes(const StylesheetAttributes& attributes, std::uint64_t idx,
                                                         std::uint64_t itemCount, std::uint64_t level, bool ordered) const override;
    StylesheetAttributes subscriptAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes mathAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes footerAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes slideNumberAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes paragraphAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes listAttributesForAttributes(const StylesheetAttributes& attributes, std::uint64_t level,
                                                     bool ordered) const override;
    StylesheetAttributes strikethroughAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes superscriptAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes footnoteAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes footnoteReferenceAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes orderedListNumberAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes unorderedListNumberAttributesForAttributes(const StylesheetAttributes& attributes) const override;
    StylesheetAttributes tableHeaderAttributesForAttributes(const StylesheetAttributes& attributes, std::int64_t alignment) const override;
    StylesheetAttributes tableCellAttributesForAttributes(const StylesheetAttributes& attributes,
                                                          std::int64_t contentAlignment) const override;
    StylesheetAttributes updateAttributesWithTextStyle(const StylesheetAttributes& attributes, const TextStylePtr& style,
                                                       bool override) const override;
    // The shared body of the two table operations: the style with the
    // alignment (0, 1 or 2, else 0) and a line height multiple of 0.
    StylesheetAttributes tableElementAttributesForAttributes(const StylesheetAttributes& attributes, const TextStylePtr& textStyle,
                                                             std::int64_t alignment) const;

    // Stylesheet: prefixes, list markers, filters, layout questions.
    std::optional<AttributedString> prefixForElement(const SlideElement& element) const override;
    std::optional<AttributedString> suffixForElement(const SlideElement& element) const override;
    std::optional<AttributedString> prefixForOrderedListItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const override;
    double orderedListIndentForItemAtIndex(std::uint64_t index, std::uint64_t itemCount) const override;
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    std::optional<std::vector<QColor>> syntaxHighlightColors() const override;
    bool shouldFilterBackgroundImage() const override;
    bool centerForegroundViews() const override;
    std::optional<LayoutDescriptorList> layoutDescriptorsForElement1(const SlideElement* element1,
                                                                     const SlideElement* element2) const override;

    // The file of that name among the themes' artwork in the application's
    // resources ("Assets/Theme assets/<name>"); whether it exists is not checked.
    static QUrl URLForThemeAssetNamed(const QString& name);

    // Layout values: getters (Stylesheet) and setters.
    const std::optional<QColor>& backgroundColor() const override { return m_backgroundColor; }
    void setBackgroundColor(std::optional<QColor> color) { m_backgroundColor = std::move(color); }
    const std::optional<QString>& quoteAuthorPrefix() const override { return m_quoteAuthorPrefix; }
    void setQuoteAuthorPrefix(std::optional<QString> prefix) { m_quoteAuthorPrefix = std::move(prefix); }
    const std::optional<QString>& unorderedListBullet() const override { return m_unorderedListBullet; }
    void setUnorderedListBullet(std::optional<QString> bullet) { m_unorderedListBullet = std::move(bullet); }
    double leadingIndentForUnorderedList() const override { return m_leadingIndentForUnorderedList; }
    void setLeadingIndentForUnorderedList(double indent) { m_leadingIndentForUnorderedList = indent; }
    double leadingIndentForOrderedList() const override { return m_leadingIndentForOrderedList; }
    void setLeadingIndentForOrderedList(double indent) { m_leadingIndentForOrderedList = indent; }
    double extendedleadingIndentForOrderedList() const override { return m_extendedleadingIndentForOrderedList; }
    void setExtendedleadingIndentForOrderedList(double indent) { m_extendedleadingIndentForOrderedList = indent; }
    EdgeInsets contentInsets() const override { return m_contentInsets; }
    void setContentInsets(EdgeInsets insets) { m_contentInsets = insets; }
    EdgeInsets footerInsets() const override { return m_footerInsets; }
    void setFooterInsets(EdgeInsets insets) { m_footerInsets = insets; }
    std::uint64_t inlineImageAlignment() const override { return m_inlineImageAlignment; }
    void setInlineImageAlignment(std::uint64_t alignment) { m_inlineImageAlignment = alignment; }
    const std::optional<QString>& consolidatedSlideNumberSuffix() const override { return m_consolidatedSlideNumberSuffix; }
    void setConsolidatedSlideNumberSuffix(std::optional<QString> suffix) { m_consolidatedSlideNumberSuffix = std::move(suffix); }
    const std::optional<LayoutDescriptorList>& layoutDescriptors() const override { return m_layoutDescriptors; }
    void setLayoutDescriptors(std::optional<LayoutDescriptorList> descriptors) { m_layoutDescriptors = std::move(descriptors); }
    const std::shared_ptr<const TableStyleDescriptor>& tableStyleDescriptor() const override { return m_tableStyleDescriptor; }
    void setTableStyleDescriptor(std::shared_ptr<const TableStyleDescriptor> descriptor) { m_tableStyleDescriptor = std::move(descriptor); }

    // Equal only to a stylesheet of exactly the same class with equal facts,
    // styles and layout values; the ordered-list number style takes no part,
    // and the table descriptor is compared by identity.
    virtual bool isEqual(const AbstractStylesheet& other) const;
    bool isEqualToStylesheet(const AbstractStylesheet& other) const;
    virtual Hash hash() const;
    bool operator==(const AbstractStylesheet& other) const { return isEqual(other); }

protected:
    // A stylesheet without slide facts and without the presets.
    AbstractStylesheet() = default;
    // Fills the styles and layout values; runs once, from make().
    virtual void setup() {}

private:
    enum StyleIndex {
#define SM_STYLESHEET_STYLE_INDEX(field, Setter) Style##Setter,
        SM_STYLESHEET_TEXT_STYLES(SM_STYLESHEET_STYLE_INDEX)
#undef SM_STYLESHEET_STYLE_INDEX
            StyleCount
    };

    VariantPtr m_variant;
    SlidePtr m_slide;
    AspectRatio m_aspectRatio = AspectRatio::Ratio16x9;
    std::array<TextStylePtr, StyleCount> m_styles;

    std::optional<QColor> m_backgroundColor;
    std::optional<QString> m_quoteAuthorPrefix;
    std::optional<QString> m_unorderedListBullet;
    double m_leadingIndentForUnorderedList = 0.0;
    double m_leadingIndentForOrderedList = 0.0;
    double m_extendedleadingIndentForOrderedList = 0.0;
    EdgeInsets m_contentInsets;
    EdgeInsets m_footerInsets;
    std::uint64_t m_inlineImageAlignment = 0;
    std::optional<QString> m_consolidatedSlideNumberSuffix;
    std::optional<LayoutDescriptorList> m_layoutDescriptors;
    std::shared_ptr<const TableStyleDescriptor> m_tableStyleDescriptor;
};

} // namespace sm
