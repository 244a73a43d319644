/*
 * Starting from a root context, a caller asks for the context of an element and goes on from the
 * result for that element's children, so a stylesheet operation receives the attributes its parent
 * ended with. The element's type selects the operation; a list also raises the depth, and a link
 * also settles its target against the presentation folder and the disk. Text, prefixes, suffixes
 * and list markers are produced from the attributes of the context they are asked of. Without a
 * stylesheet the operations give no attributes, though a link still gets its target.
 */
#include "themes/StylesheetRenderingContext.h"

#include "foundation/StringExtras.h"
#include "foundation/URLExtras.h"
#include "model/SlideElement.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace sm {

namespace {
// A target that is an e-mail address and nothing else (what an autolink
// such as <name@example.org> gives): a mail link.
std::optional<QUrl> mailLinkForAddress(const QUrl& url)
{
    static const QRegularExpression address(QStringLiteral("^[A-Za-z0-9.+-]+@[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)+$"));
    if (!url.scheme().isEmpty() || !url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !address.match(url.path()).hasMatch())
        return std::nullopt;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(url.path());
    return mail;
}
} // namespace

// The folder gets its trailing slash here so that linkContextWithURL() can resolve against it:
// "pic.png" against "/decks/talk" would give "/decks/pic.png", against "/decks/talk/" it gives
// "/decks/talk/pic.png". Derived contexts pass on a folder that already ends in a slash, so it is
// not added twice. An empty URL is not a local file and stays empty.
StylesheetRenderingContext::StylesheetRenderingContext(StylesheetPtr stylesheet, std::optional<TextAttributes> attributes,
                                                                   HiddenElements hiddenElements, std::uint64_t listDepth,
                                                                   QUrl presentationFolder)
    : m_stylesheet(std::move(stylesheet)), m_attributes(std::move(attributes)), m_hiddenElements(std::move(hiddenElements)),
      m_listDepth(listDepth), m_presentationFolder(std::move(presentationFolder))
{
    // QUrl::resolved() replaces the last path component unless it ends in "/".
    if (m_presentationFolder.isLocalFile() && !m_presentationFolder.path().endsWith(QLatin1Char('/')))
        m_presentationFolder.setPath(m_presentationFolder.path() + QLatin1Char('/'));
}

StylesheetRenderingContext::Ptr StylesheetRenderingContext::contextWithStylesheet(StylesheetPtr stylesheet,
                                                                                              const std::optional<TextAttributes>& attributes,
                                                                                              HiddenElements hiddenElements,
                                                                                              const QUrl& presentationFolder)
{
    // The context must be owned by a shared pointer from the start, because
    // contextForSlideElement() may return shared_from_this(), which throws for an object that no
    // shared pointer owns. Depth 0 means outside any list.
    auto context = std::make_shared<const StylesheetRenderingContext>(std::move(stylesheet), attributes, std::move(hiddenElements), 0,
                                                                            presentationFolder);
    // Given attributes replace the paragraph style rather than being laid over it.
    if (attributes)
        return context;
    // The context has no attributes at this point, so the paragraph operation starts from none and
    // its result becomes the root style.
    return context->withStylesheetAttributes(&Stylesheet::paragraphAttributesForAttributes);
}

StylesheetRenderingContext::Ptr StylesheetRenderingContext::contextWithAttributes(const std::optional<TextAttributes>& attributes) const
{
    // The depth and the folder must travel along with the attributes: a list inside a quote still
    // needs its depth, and a link inside emphasis still needs the folder to resolve its target.
    return std::make_shared<const StylesheetRenderingContext>(m_stylesheet, attributes, m_hiddenElements, m_listDepth, m_presentationFolder);
}

// Runs one stylesheet operation, given as a member pointer, on this context's attributes and wraps
// the result in a new context. It suits the operations that need nothing but the attributes; those
// that also take a level, depth, index or alignment are called directly.
StylesheetRenderingContext::Ptr
StylesheetRenderingContext::withStylesheetAttributes(StylesheetAttributes (Stylesheet::*operation)(const StylesheetAttributes&) const) const
{
    // Without a stylesheet text comes out without attributes.
    return contextWithAttributes(m_stylesheet ? ((*m_stylesheet).*operation)(m_attributes) : std::nullopt);
}

std::shared_ptr<const SlideElementRenderingContext> StylesheetRenderingContext::contextForSlideElement(const SlideElement& element) const
{
    // Types are compared whole: the quote author's value has every bit from
    // 31 up, and a value of two header bits is no header.
    switch (element.type()) {
    case SlideElementTypeHeader1: return headerContextForSlideElement(element, 1);
    case SlideElementTypeHeader2: return headerContextForSlideElement(element, 2);
    case SlideElementTypeHeader3: return headerContextForSlideElement(element, 3);
    case SlideElementTypeHeader4: return headerContextForSlideElement(element, 4);
    case SlideElementTypeHeader5: return headerContextForSlideElement(element, 5);
    case SlideElementTypeHeader6: return headerContextForSlideElement(element, 6);
    case SlideElementTypeParagraph: return withStylesheetAttributes(&Stylesheet::paragraphAttributesForAttributes);
    case SlideElementTypeList: {
        const auto& items = element.children();
        // The first item alone decides the kind of the whole list. A list with no children, or
        // with an empty set of them, counts as unordered.
        const bool ordered = items && !items->empty() && items->front()->type() == SlideElementTypeOrderedListItem;
        return listContext(ordered);
    }
    case SlideElementTypeCodeBlock: return withStylesheetAttributes(&Stylesheet::codeBlockAttributesForAttributes);
    case SlideElementTypeQuote: return withStylesheetAttributes(&Stylesheet::blockQuoteAttributesForAttributes);
    case SlideElementTypeMath: return withStylesheetAttributes(&Stylesheet::mathAttributesForAttributes);
    case SlideElementTypeEmphasis: return withStylesheetAttributes(&Stylesheet::emphasisAttributesForAttributes);
    case SlideElementTypeStrong: return withStylesheetAttributes(&Stylesheet::strongAttributesForAttributes);
    case SlideElementTypeStrikethrough: return withStylesheetAttributes(&Stylesheet::strikethroughAttributesForAttributes);
    // An element by itself does not tell its place in the list, so index and count are passed as
    // 0. A caller that knows them calls contextForListItem() directly.
    case SlideElementTypeOrderedListItem: return contextForListItem(element, 0, 0, true);
    case SlideElementTypeUnorderedListItem: return contextForListItem(element, 0, 0, false);
    case SlideElementTypeLink: {
        const QString content = element.content().value_or(QString());
        std::optional<QUrl> url;
        if (!content.isEmpty()) {
            // Strict mode refuses malformed targets, such as one with a stray percent sign,
            // instead of repairing them. A refused or empty target leaves the URL unset, and the
            // link is then styled without a target.
            const QUrl parsed(content, QUrl::StrictMode);
            if (parsed.isValid())
                url = parsed;
        }
        return linkContextWithURL(url);
    }
    case SlideElementTypeInlineCode: return withStylesheetAttributes(&Stylesheet::inlineCodeBlockAttributesForAttributes);
    case SlideElementTypeSubscript: return withStylesheetAttributes(&Stylesheet::subscriptAttributesForAttributes);
    case SlideElementTypeSuperscript: return withStylesheetAttributes(&Stylesheet::superscriptAttributesForAttributes);
    case SlideElementTypeQuoteAuthor: return withStylesheetAttributes(&Stylesheet::quoteAuthorAttributesForAttributes);
    case SlideElementTypeFootnoteReference: return withStylesheetAttributes(&Stylesheet::footnoteReferenceAttributesForAttributes);
    // Cells and headers of a table need the element's alignment besides the attributes, so they
    // cannot go through withStylesheetAttributes().
    case SlideElementTypeTableCell:
        return contextWithAttributes(m_stylesheet ? m_stylesheet->tableCellAttributesForAttributes(m_attributes, element.contentAlignment())
                                                  : std::nullopt);
    case SlideElementTypeTableHeader:
        return contextWithAttributes(m_stylesheet ? m_stylesheet->tableHeaderAttributesForAttributes(m_attributes, element.contentAlignment())
                                                  : std::nullopt);
    case SlideElementTypeFooter: return withStylesheetAttributes(&Stylesheet::footerAttributesForAttributes);
    case SlideElementTypeSlideNumber: return withStylesheetAttributes(&Stylesheet::slideNumberAttributesForAttributes);
    case SlideElementTypeFootnote: return withStylesheetAttributes(&Stylesheet::footnoteAttributesForAttributes);
    // Handing out this same object is enough, since a context does not change after it is made.
    default:
        // Text runs, emoji, media, tables and rows, notes, line breaks and
        // anchors render in their parent's style.
        return shared_from_this();
    }
}

// The depth is passed on as it stands, because listContext() has already raised it: items of an
// outermost list get 1, items of a list nested in one of them get 2. The marker is not part of the
// result; the two item prefix methods make it.
std::shared_ptr<const SlideElementRenderingContext> StylesheetRenderingContext::contextForListItem(const SlideElement&, std::uint64_t itemIndex,
                                                                                                   std::uint64_t itemCount, bool ordered) const
{
    return contextWithAttributes(
        m_stylesheet ? m_stylesheet->listItemAttributesForAttributes(m_attributes, itemIndex, itemCount, m_listDepth, ordered) : std::nullopt);
}

// The level, 1 to 6 when called from contextForSlideElement(), goes to the stylesheet together
// with the element itself.
StylesheetRenderingContext::Ptr StylesheetRenderingContext::headerContextForSlideElement(const SlideElement& element,
                                                                                         std::uint64_t level) const
{
    return contextWithAttributes(m_stylesheet ? m_stylesheet->headerAttributesForAttributes(m_attributes, &element, level) : std::nullopt);
}

StylesheetRenderingContext::Ptr StylesheetRenderingContext::listContext(bool ordered) const
{
    // The list is styled with the depth before the increase and its items with the one after: an
    // outermost list asks with 0 and hands 1 to its children.
    const StylesheetAttributes attributes =
        m_stylesheet ? m_stylesheet->listAttributesForAttributes(m_attributes, m_listDepth, ordered) : std::nullopt;
    return std::make_shared<const StylesheetRenderingContext>(m_stylesheet, attributes, m_hiddenElements, m_listDepth + 1,
                                                                    m_presentationFolder);
}

StylesheetRenderingContext::Ptr StylesheetRenderingContext::linkContextWithURL(const std::optional<QUrl>& link) const
{
    // A relative path names a file beside the presentation; a target of a
    // fragment alone ("#name") stays within the deck.
    std::optional<QUrl> url = link;
    // With the folder "/decks/talk/", "notes.pdf" becomes a file URL for "/decks/talk/notes.pdf".
    // The mail check below still reads the original link, because the resolved one has a scheme
    // and would no longer pass as an address.
    if (url && url->isRelative() && !url->path().isEmpty() && m_presentationFolder.isLocalFile())
        url = m_presentationFolder.resolved(*url);
    // An address is a mail link, unless a file of that name lies beside the
    // presentation.
    if (link && url && (!url->isLocalFile() || !QFileInfo::exists(url->toLocalFile())))
        if (const std::optional<QUrl> mail = mailLinkForAddress(*link))
            url = mail;
    StylesheetAttributes attributes = m_stylesheet ? m_stylesheet->linkAttributesForAttributes(m_attributes) : std::nullopt;
    const bool readable = url && URLExtras::brk_isReadable(*url);
    // Holds for targets whose scheme is not a local file's, "mailto:" included. The path of a web
    // address may happen to match a file on this disk, and this keeps such a match from costing
    // the link its target.
    const bool web = url && !url->scheme().isEmpty() && !url->isLocalFile();
    // A relative path with no folder to resolve it against names no file
    // (never one in the process's working folder).
    const QString path = url ? (url->isLocalFile() ? url->toLocalFile() : url->path()) : QString();
    const bool exists = QFileInfo(path).isAbsolute() && QFileInfo::exists(path);
    // A file in a folder the user has not granted keeps the link's look but
    // not its target.
    if (readable || web || !exists) {
        // With no URL the path is empty and counts as not existing, so this block is entered and a
        // link that came with the attributes is cleared. With a URL but no attributes an empty set
        // is made, so that the target is kept even without a style.
        if (url) {
            if (!attributes)
                attributes = TextAttributes();
            attributes->link = *url;
        } else if (attributes) {
            attributes->link.reset();
        }
    }
    return contextWithAttributes(attributes);
}

std::optional<QColor> StylesheetRenderingContext::foregroundColor() const
{
    return m_attributes ? m_attributes->foregroundColor : std::nullopt;
}

// The whole text gets one set of attributes, an empty one if the context has none. Capitals follow
// the default locale, and a letter case other than 1 leaves the text unchanged.
AttributedString StylesheetRenderingContext::renderString(const QString& text) const
{
    const TextAttributes attributes = m_attributes.value_or(TextAttributes());
    // Upper-casing may change the length ("ß" becomes "SS").
    const bool capitals = attributes.letterCase && *attributes.letterCase == 1;
    return AttributedString(capitals ? QLocale().toUpper(text) : text, attributes);
}

std::optional<AttributedString> StylesheetRenderingContext::prefixForElement(const SlideElement& element) const
{
    return m_stylesheet ? m_stylesheet->prefixForElement(element) : std::nullopt;
}

std::optional<AttributedString> StylesheetRenderingContext::suffixForElement(const SlideElement& element) const
{
    return m_stylesheet ? m_stylesheet->suffixForElement(element) : std::nullopt;
}

AttributedString StylesheetRenderingContext::addPrefixAndSuffixToAttributedString(AttributedString string,
                                                                                  const SlideElement& element) const
{
    // Taken by value: a list of many items is moved in, not copied.
    AttributedString result = std::move(string);
    // Prefix and suffix take this context's attributes as their base, so they follow the element's
    // style; the text between them keeps the attributes it came with. Either may be missing, and
    // then nothing is put in its place.
    const TextAttributes base = m_attributes.value_or(TextAttributes());
    if (const auto prefix = prefixForElement(element))
        result.insert(0, AttributedStringExtras::brk_attributedStringByAddingBaseAttributes(*prefix, base));
    if (const auto suffix = suffixForElement(element))
        result.append(AttributedStringExtras::brk_attributedStringByAddingBaseAttributes(*suffix, base));
    return result;
}

AttributedString StylesheetRenderingContext::orderedListItemPrefixForIndex(std::uint64_t number, std::uint64_t itemCount) const
{
    AttributedString prefix;
    if (m_stylesheet)
        prefix = m_stylesheet->prefixForOrderedListItemAtIndex(number, itemCount).value_or(AttributedString());
    // The tab is added before the number attributes are applied, so it receives them too. It is
    // there even when the stylesheet gives no number: "3." becomes "3.\t", and no prefix becomes
    // "\t".
    prefix.append(QStringLiteral("\t"));
    const StylesheetAttributes numberAttributes = m_stylesheet ? m_stylesheet->orderedListNumberAttributesForAttributes(m_attributes) : std::nullopt;
    return AttributedStringExtras::brk_attributedStringByAddingBaseAttributes(prefix, numberAttributes.value_or(TextAttributes()));
}

AttributedString StylesheetRenderingContext::unorderedListItemPrefix() const
{
    // The bullet is plain text, so bullet and tab can take the attributes directly. A missing
    // bullet leaves the tab alone.
    const QString bullet = m_stylesheet ? m_stylesheet->unorderedListBullet().value_or(QString()) : QString();
    const StylesheetAttributes bulletAttributes =
        m_stylesheet ? m_stylesheet->unorderedListNumberAttributesForAttributes(m_attributes) : std::nullopt;
    return AttributedString(bullet + QLatin1Char('\t'), bulletAttributes.value_or(TextAttributes()));
}

std::optional<std::vector<QColor>> StylesheetRenderingContext::syntaxHighlightColors() const
{
    return m_stylesheet ? m_stylesheet->syntaxHighlightColors() : std::nullopt;
}

std::shared_ptr<const TableStyleDescriptor> StylesheetRenderingContext::tableStyleDescriptor() const
{
    return m_stylesheet ? m_stylesheet->tableStyleDescriptor() : nullptr;
}

// The stylesheet is shown by its address in hexadecimal, which tells whether two contexts share
// one.
QString StylesheetRenderingContext::description() const
{
    return QStringLiteral("<SlideElementRenderingContext: self.attributes=%1, self.listDepth=%2, self.stylesheet=%3>")
        .arg(m_attributes ? m_attributes->debugDescription() : QStringLiteral("(null)"))
        .arg(m_listDepth)
        .arg(m_stylesheet ? QStringLiteral("%1").arg(quintptr(m_stylesheet.get()), 0, 16) : QStringLiteral("(null)"));
}

} // namespace sm
