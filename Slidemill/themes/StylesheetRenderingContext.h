#pragma once
// The rendering context over a slide's stylesheet: for each element the
// context derives a new one whose attributes come from the stylesheet
// operation of the element's kind, so that styles nest (emphasis in a
// header in a quote over the paragraph style). It also supplies the
// prefixes, suffixes, list markers and letter case of the text.
//
// A context is never changed once made: every derivation makes a new one
// that shares the parent's stylesheet and hidden elements and keeps its
// list depth (a list adds one). Made with make() only.

#include "model/SlideElementRenderingContext.h"
#include "themes/Stylesheet.h"

#include <memory>

namespace sm {

class StylesheetRenderingContext : public SlideElementRenderingContext,
                                   public std::enable_shared_from_this<StylesheetRenderingContext> {
public:
    using Ptr = std::shared_ptr<const StylesheetRenderingContext>;
    using HiddenElements = std::optional<std::vector<SlideElementPtr>>;

    // A root context. Without attributes it starts from the stylesheet's
    // paragraph attributes, so all text of a slide has the paragraph style.
    // Relative link targets name files in the presentation's folder (a file
    // URL; none: relative targets are taken as they stand).
    static Ptr contextWithStylesheet(StylesheetPtr stylesheet, const std::optional<TextAttributes>& attributes,
                                     HiddenElements hiddenElements, const QUrl& presentationFolder = QUrl());
    // A context with this one's stylesheet, hidden elements and list depth,
    // and the given attributes (none stays none).
    Ptr contextWithAttributes(const std::optional<TextAttributes>& attributes) const;

    const StylesheetPtr& stylesheet() const { return m_stylesheet; }
    std::uint64_t listDepth() const { return m_listDepth; }

    std::shared_ptr<const SlideElementRenderingContext> contextForSlideElement(const SlideElement& element) const override;
    std::shared_ptr<const SlideElementRenderingContext> contextForListItem(const SlideElement& item, std::uint64_t itemIndex,
                                                                           std::uint64_t itemCount, bool ordered) const override;
    Ptr headerContextForSlideElement(const SlideElement& element, std::uint64_t level) const;
    // The list's items are one level deeper.
    Ptr listContext(bool ordered) const;
    // The link style, plus the target, except for a local file that exists
    // but may not be read; no URL (empty or rejected): no target. A relative
    // file target is resolved against the presentation's folder, both for
    // those checks and as the target carried. A target that is only an
    // e-mail address ("name@example.org", as an autolink gives it) becomes a
    // "mailto:" link, unless a file of that name lies beside the presentation.
    Ptr linkContextWithURL(const std::optional<QUrl>& url) const;

    std::optional<QColor> foregroundColor() const override;
    const std::optional<TextAttributes>& attributes() const override { return m_attributes; }
    const HiddenElements& hiddenElements() const override { return m_hiddenElements; }

    AttributedString renderString(const QString& text) const override;
    AttributedString addPrefixAndSuffixToAttributedString(AttributedString string, const SlideElement& element) const override;
    std::optional<AttributedString> prefixForElement(const SlideElement& element) const;
    std::optional<AttributedString> suffixForElement(const SlideElement& element) const;
    AttributedString orderedListItemPrefixForIndex(std::uint64_t number, std::uint64_t itemCount) const override;
    AttributedString unorderedListItemPrefix() const override;

    // Stylesheet pass-throughs.
    std::optional<std::vector<QColor>> syntaxHighlightColors() const override;
    std::shared_ptr<const TableStyleDescriptor> tableStyleDescriptor() const;

    QString description() const;

    StylesheetRenderingContext(StylesheetPtr stylesheet, std::optional<TextAttributes> attributes, HiddenElements hiddenElements,
                                     std::uint64_t listDepth, QUrl presentationFolder = QUrl());

private:
    Ptr withStylesheetAttributes(StylesheetAttributes (Stylesheet::*operation)(const StylesheetAttributes&) const) const;

    StylesheetPtr m_stylesheet;
    std::optional<TextAttributes> m_attributes;
    HiddenElements m_hiddenElements;
    std::uint64_t m_listDepth = 0;
    QUrl m_presentationFolder;
};

} // namespace sm
