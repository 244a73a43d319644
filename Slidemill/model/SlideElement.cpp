#include "model/SlideElement.h"

#include "SlidemillLib/Collections.h"
#include "foundation/URLExtras.h"

#include "model/SlideElementKinds.h"
#include "model/SlideElementMedia.h"
#include "model/SlideElementRenderingContext.h"
#include "model/URLYouTube.h"
#include "model/VideoPlayer.h"

#include <typeinfo>

namespace sm {

const char* slideElementTypeName(SlideElementType type)
{
    switch (type) {
    case SlideElementTypeHeader1: return "Header1";
    case SlideElementTypeHeader2: return "Header2";
    case SlideElementTypeHeader3: return "Header3";
    case SlideElementTypeHeader4: return "Header4";
    case SlideElementTypeHeader5: return "Header5";
    case SlideElementTypeHeader6: return "Header6";
    case SlideElementTypeParagraph: return "Paragraph";
    case SlideElementTypeList: return "List";
    case SlideElementTypeCodeBlock: return "CodeBlock";
    case SlideElementTypeQuote: return "Quote";
    case SlideElementTypeMediaGroup: return "MediaGroup";
    case SlideElementTypeMath: return "Math";
    case SlideElementTypeTable: return "Table";
    case SlideElementTypeImage: return "Image";
    case SlideElementTypeMovie: return "Movie";
    case SlideElementTypeYouTube: return "YouTube";
    case SlideElementTypeText: return "Text";
    case SlideElementTypeEmphasis: return "Emphasis";
    case SlideElementTypeStrong: return "Strong";
    case SlideElementTypeStrikethrough: return "Strikethrough";
    case SlideElementTypeOrderedListItem: return "OrderedListItem";
    case SlideElementTypeUnorderedListItem: return "UnorderedListItem";
    case SlideElementTypeLink: return "Link";
    case SlideElementTypeInlineCode: return "InlineCode";
    case SlideElementTypeEmoji: return "Emoji";
    case SlideElementTypeSubscript: return "Subscript";
    case SlideElementTypeSuperscript: return "Superscript";
    case SlideElementTypeQuoteAuthor: return "QuoteAuthor";
    case SlideElementTypeFootnoteReference: return "FootnoteReference";
    case SlideElementTypeTableCell: return "TableCell";
    case SlideElementTypeTableRow: return "TableRow";
    case SlideElementTypeTableHeader: return "TableHeader";
    case SlideElementTypePresenterNote: return "PresenterNote";
    case SlideElementTypeLineBreak: return "LineBreak";
    case SlideElementTypeFooter: return "Footer";
    case SlideElementTypeSlideNumber: return "SlideNumber";
    case SlideElementTypeFootnote: return "Footnote";
    case SlideElementTypeAnchor: return "Anchor";
    default: return "Unknown";
    }
}

SlideElement::SlideElement(SlideElementType type, std::optional<SlideElements> children,
                           std::optional<QString> content, std::optional<QString> metaContent)
    : m_type(type)
    , m_children(std::move(children))
    , m_content(std::move(content))
    , m_metaContent(std::move(metaContent))
{
}

VideoPlayerList SlideElement::players() const
{
    return gatherFromChildren<std::shared_ptr<VideoPlayer>>([](const SlideElement& c) { return c.players(); });
}

SlideElements SlideElement::footnoteReferences() const
{
    return gatherFromChildren<SlideElementPtr>([](const SlideElement& c) { return c.footnoteReferences(); });
}

QStringList SlideElement::warningsWithAssetProvider(const AssetProvider* provider) const
{
    QStringList result;
    if (m_children)
        for (const auto& child : *m_children)
            result += child->warningsWithAssetProvider(provider);
    return result;
}

std::vector<AssetInfo> SlideElement::assetInfosWithContext(const SlideElementRenderingContext* context) const
{
    // Of all assets only a formula's depends on the context (its colour):
    // an element with no formula among its children does not work its
    // context out, which costs a text style and its fonts.
    bool formulaBelow = false;
    if (context)
        deepEnumerateObjectsUsingBlock([&](const SlideElementPtr& element, bool& stop) {
            formulaBelow = stop = element->type() == SlideElementTypeMath;
        });
    std::shared_ptr<const SlideElementRenderingContext> derived;
    if (formulaBelow)
        derived = context->contextForSlideElement(*this);
    const SlideElementRenderingContext* childContext = derived ? derived.get() : context;
    return gatherFromChildren<AssetInfo>([&](const SlideElement& c) { return c.assetInfosWithContext(childContext); });
}

SlideElements SlideElement::childrenOfType(SlideElementType type) const
{
    SlideElements result;
    deepEnumerateObjectsUsingBlock([&](const SlideElementPtr& element, bool&) {
        if (element->type() == type)
            result.push_back(element);
    });
    return result;
}

QStringList SlideElement::contentOfChildrenWithType(SlideElementType type) const
{
    QStringList result;
    for (const auto& element : childrenOfType(type))
        if (element->content())
            result << *element->content();
    return result;
}

QVariantMap SlideElement::statistics() const
{
    QVariantMap stats;
    stats.insert(QStringLiteral("element"), className());
    if (m_children) {
        QVariantList children;
        for (const auto& child : *m_children)
            children << child->statistics();
        stats.insert(QStringLiteral("children"), children);
    }
    return stats;
}

namespace {
// Pre-order walk; answers false once stopped.
bool enumerate(const SlideElements& list, const std::function<void(const SlideElementPtr&, bool&)>& block)
{
    for (const auto& element : list) {
        bool stop = false;
        block(element, stop);
        if (stop)
            return false;
        if (element->children() && !enumerate(*element->children(), block))
            return false;
    }
    return true;
}
} // namespace

void SlideElement::deepEnumerateObjectsUsingBlock(const std::function<void(const SlideElementPtr&, bool& stop)>& block) const
{
    if (m_children)
        enumerate(*m_children, block);
}

bool SlideElement::operator==(const SlideElement& other) const
{
    if (this == &other)
        return true;
    return typeid(*this) == typeid(other) && isEqualToElement(other);
}

bool SlideElement::isEqualToElement(const SlideElement& other) const
{
    if (this == &other)
        return true;
    return m_type == other.m_type && sameSlideElements(m_children, other.m_children) && m_content == other.m_content
           && m_metaContent == other.m_metaContent && layout() == other.layout() && scaling() == other.scaling();
}

Hash SlideElement::hash() const
{
    Hash h = m_type;
    h = combineHash(h, hashValue(m_children));
    h = combineHash(h, hashValue(m_content));
    h = combineHash(h, hashValue(m_metaContent));
    h = combineHash(h, Hash(layout()));
    return combineHash(h, Hash(scaling()));
}

QString SlideElement::description() const
{
    QStringList children;
    if (m_children)
        for (const auto& child : *m_children)
            children << child->description();
    const auto orNull = [](const std::optional<QString>& s) { return s ? *s : QStringLiteral("(null)"); };
    return QStringLiteral("<%1: type=%2, children=%3, content=%4, metaContent=%5, layout=%6, scaling=%7>")
        .arg(className(), QString::number(m_type),
             m_children ? QLatin1Char('(') + children.join(QStringLiteral(", ")) + QLatin1Char(')') : QStringLiteral("(null)"),
             orNull(m_content), orNull(m_metaContent), QString::number(layout()), QString::number(scaling()));
}

bool sameSlideElements(const SlideElements& a, const SlideElements& b) { return sameValues(a, b); }

bool sameSlideElements(const std::optional<SlideElements>& a, const std::optional<SlideElements>& b)
{
    if (!a || !b)
        return !a && !b;
    return sameSlideElements(*a, *b);
}

// Factories.

namespace {
template <class T>
SlideElementPtr make(SlideElementType type, std::optional<SlideElements> children = std::nullopt,
                     std::optional<QString> content = std::nullopt, std::optional<QString> metaContent = std::nullopt)
{
    return std::make_shared<const T>(type, std::move(children), std::move(content), std::move(metaContent));
}

} // namespace

SlideElementPtr SlideElement::textWithString(const QString& string)
{
    return make<SlideElementText>(SlideElementTypeText, std::nullopt, string);
}

SlideElementPtr SlideElement::imageWithPath(const QString& path, const std::optional<QString>& options)
{
    return std::make_shared<const SlideElementImage>(path, options);
}

SlideElementPtr SlideElement::movieWithPath(const QString& path, const std::optional<QString>& options)
{
    return std::make_shared<const SlideElementMovie>(path, options);
}

SlideElementPtr SlideElement::youTubeWithPath(const QString& path, const std::optional<QString>& options)
{
    return std::make_shared<const SlideElementYouTube>(path, options);
}

SlideElementPtr SlideElement::mediaElementForPath(const QString& path, const std::optional<QString>& options)
{
    const QUrl url(path, QUrl::StrictMode);
    if (!url.isValid())
        return imageWithPath(path, options);
    if (URLExtras::brk_pathExtensionIsMovie(url))
        return movieWithPath(path, options);
    if (URLYouTube::brk_isYouTubeURL(url))
        return youTubeWithPath(path, options);
    return imageWithPath(path, options);
}

SlideElementPtr SlideElement::codeBlockWithString(const QString& code, const std::optional<QString>& language)
{
    return make<SlideElementCodeBlock>(SlideElementTypeCodeBlock, std::nullopt, code, language);
}

SlideElementPtr SlideElement::paragraphWithChildren(SlideElements children)
{
    return make<SlideElementParagraph>(SlideElementTypeParagraph, std::move(children));
}

SlideElementPtr SlideElement::headerWithLevel(std::int64_t level, SlideElements children, bool scaleToFit)
{
    static constexpr SlideElementType types[] = {SlideElementTypeHeader1, SlideElementTypeHeader2, SlideElementTypeHeader3,
                                                 SlideElementTypeHeader4, SlideElementTypeHeader5};
    const SlideElementType type = level >= 1 && level <= 5 ? types[level - 1] : SlideElementTypeHeader6;
    return std::make_shared<const SlideElementHeader>(type, std::move(children), scaleToFit);
}

SlideElementPtr SlideElement::emphasisWithChildren(SlideElements children)
{
    return make<SlideElementEmphasis>(SlideElementTypeEmphasis, std::move(children));
}

SlideElementPtr SlideElement::strongWithChildren(SlideElements children)
{
    return make<SlideElementStrong>(SlideElementTypeStrong, std::move(children));
}

SlideElementPtr SlideElement::strikethroughWithChildren(SlideElements children)
{
    return make<SlideElementStrikethrough>(SlideElementTypeStrikethrough, std::move(children));
}

SlideElementPtr SlideElement::listWithChildren(SlideElements items)
{
    return make<SlideElementList>(SlideElementTypeList, std::move(items));
}

SlideElementPtr SlideElement::listItemWithChildren(SlideElements children, bool ordered)
{
    return make<SlideElementListItem>(ordered ? SlideElementTypeOrderedListItem : SlideElementTypeUnorderedListItem,
                                      std::move(children));
}

SlideElementPtr SlideElement::linkWithChildren(SlideElements children, const std::optional<QString>& path)
{
    return make<SlideElementLink>(SlideElementTypeLink, std::move(children), path);
}

SlideElementPtr SlideElement::inlineCodeWithString(const QString& code)
{
    return make<SlideElementInlineCode>(SlideElementTypeInlineCode, std::nullopt, code);
}

SlideElementPtr SlideElement::emojiWithName(const QString& name)
{
    return make<SlideElementEmoji>(SlideElementTypeEmoji, std::nullopt, name);
}

SlideElementPtr SlideElement::quoteWithChildren(SlideElements children)
{
    return make<SlideElementQuote>(SlideElementTypeQuote, std::move(children));
}

SlideElementPtr SlideElement::mediaGroupWithChildren(SlideElements children)
{
    return make<SlideElementMediaGroup>(SlideElementTypeMediaGroup, std::move(children));
}

SlideElementPtr SlideElement::subscriptWithChildren(SlideElements children)
{
    return make<SlideElementSubscript>(SlideElementTypeSubscript, std::move(children));
}

SlideElementPtr SlideElement::superscriptWithChildren(SlideElements children)
{
    return make<SlideElementSuperscript>(SlideElementTypeSuperscript, std::move(children));
}

SlideElementPtr SlideElement::quoteAuthorWithChildren(SlideElements children)
{
    return make<SlideElementQuoteAuthor>(SlideElementTypeQuoteAuthor, std::move(children));
}

SlideElementPtr SlideElement::presenterNoteWithChildren(SlideElements children)
{
    return make<SlideElementPresenterNote>(SlideElementTypePresenterNote, std::move(children));
}

SlideElementPtr SlideElement::lineBreak()
{
    return make<SlideElementLineBreak>(SlideElementTypeLineBreak);
}

SlideElementPtr SlideElement::mathWithFormula(const QString& formula)
{
    return make<SlideElementMath>(SlideElementTypeMath, std::nullopt, formula);
}

SlideElementPtr SlideElement::footerWithChildren(SlideElements children)
{
    return make<SlideElementFooter>(SlideElementTypeFooter, std::move(children));
}

SlideElementPtr SlideElement::slideNumberWithIndex(const QString& numberText)
{
    return make<SlideElementSlideNumber>(SlideElementTypeSlideNumber, std::nullopt, numberText);
}

SlideElementPtr SlideElement::footnoteReferenceWithChildren(std::optional<SlideElements> children, const QString& name)
{
    return make<SlideElementFootnoteReference>(SlideElementTypeFootnoteReference, std::move(children), name);
}

SlideElementPtr SlideElement::footnoteWithChildren(std::optional<SlideElements> children, const QString& name)
{
    return make<SlideElementFootnote>(SlideElementTypeFootnote, std::move(children), name);
}

SlideElementPtr SlideElement::anchorWithName(const QString& name)
{
    return make<SlideElement>(SlideElementTypeAnchor, std::nullopt, name);
}

SlideElementPtr SlideElement::tableWithRows(SlideElements rows)
{
    return make<SlideElementTable>(SlideElementTypeTable, std::move(rows));
}

SlideElementPtr SlideElement::tableHeaderWithChildren(SlideElements children, std::int64_t alignment)
{
    return tableItemWithChildren(std::move(children), alignment, SlideElementTypeTableHeader);
}

SlideElementPtr SlideElement::tableCellWithChildren(SlideElements children, std::int64_t alignment)
{
    return tableItemWithChildren(std::move(children), alignment, SlideElementTypeTableCell);
}

SlideElementPtr SlideElement::tableItemWithChildren(SlideElements children, std::int64_t alignment, SlideElementType type)
{
    const std::int64_t clamped = std::uint64_t(alignment) < 3 ? alignment : 0;
    return std::make_shared<const SlideElementTableCell>(type, std::move(children), clamped);
}

SlideElementPtr SlideElement::tableRowWithCells(SlideElements cells)
{
    return make<SlideElementTableRow>(SlideElementTypeTableRow, std::move(cells));
}

} // namespace sm
