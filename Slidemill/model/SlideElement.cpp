/*
 * Holds the behaviour that all slide elements share: gathering answers from the tree, searching
 * it, comparing, hashing and describing it. Gathering queries recurse through virtual calls, so a
 * derived class can add its own answer at any depth, while searches go through one pre-order walk
 * that can be stopped. Equality and hash read the same fields, including the virtual layout and
 * scaling, and must be changed together.
 */
#include "model/SlideElement.h"

#include "SlidemillLib/Collections.h"

#include "model/SlideElementRenderingContext.h"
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
    // Types are bit values, so a mask or a combination that equals no single kind ends up here.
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
    // Lists of children are gathered by appending; an element keeps its list
    // for as long as the deck lives, so it keeps no spare room.
    if (m_children)
        m_children->shrink_to_fit();
}

VideoPlayerList SlideElement::players() const
{
    // The base adds nothing of its own; an element that has a player must override this to report
    // it.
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
    // Without a context nothing is searched, and the children get the same null pointer.
    if (context)
        deepEnumerateObjectsUsingBlock([&](const SlideElementPtr& element, bool& stop) {
            // Both flags are set anew for each element visited. Stopping at the first formula
            // keeps the result true; if the walk went on, the next element would overwrite it with
            // false. The walk leaves out this element itself.
            formulaBelow = stop = element->type() == SlideElementTypeMath;
        });
    std::shared_ptr<const SlideElementRenderingContext> derived;
    // The context can't be null here, since the flag is only set when there is one. The shared
    // pointer keeps the derived context alive until the children have answered.
    if (formulaBelow)
        derived = context->contextForSlideElement(*this);
    // Falls back to the context received when none was derived. Each child repeats the search for
    // its own descendants, so contexts are derived only along the path down to a formula.
    const SlideElementRenderingContext* childContext = derived ? derived.get() : context;
    return gatherFromChildren<AssetInfo>([&](const SlideElement& c) { return c.assetInfosWithContext(childContext); });
}

SlideElements SlideElement::childrenOfType(SlideElementType type) const
{
    SlideElements result;
    deepEnumerateObjectsUsingBlock([&](const SlideElementPtr& element, bool&) {
        // Compares the whole value and not single bits, so a mask covering several kinds does not
        // find elements of those kinds.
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
    // An empty children list still writes the key, with an empty list; only an absent one leaves
    // it out.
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
    // For a list A with items B and C, followed by D, the order is A, B, C, D. Stopping at B
    // leaves both C and D unvisited.
    for (const auto& element : list) {
        bool stop = false;
        block(element, stop);
        if (stop)
            return false;
        // The false answer has to be passed up through every level; otherwise the parent's loop
        // would carry on with the next sibling after a stop.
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
    // typeid on a reference gives the actual derived class. The class is checked here only, so a
    // direct call of isEqualToElement can find elements of two classes equal.
    return typeid(*this) == typeid(other) && isEqualToElement(other);
}

bool SlideElement::isEqualToElement(const SlideElement& other) const
{
    // Elements are shared between owners, so the same object is often compared with itself; this
    // spares a walk through its whole subtree.
    if (this == &other)
        return true;
    return m_type == other.m_type && sameSlideElements(m_children, other.m_children) && m_content == other.m_content
           && m_metaContent == other.m_metaContent && layout() == other.layout() && scaling() == other.scaling();
}

Hash SlideElement::hash() const
{
    // Equal elements get equal hashes because only compared fields go in. The class is left out,
    // so elements that differ in class alone share a hash and still compare unequal.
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
    // All texts are passed in one arg call, which fills the places in a single pass. With chained
    // calls, a "%2" inside an element's content would be taken for a place to fill.
    return QStringLiteral("<%1: type=%2, children=%3, content=%4, metaContent=%5, layout=%6, scaling=%7>")
        .arg(className(), QString::number(m_type),
             m_children ? QLatin1Char('(') + children.join(QStringLiteral(", ")) + QLatin1Char(')') : QStringLiteral("(null)"),
             orNull(m_content), orNull(m_metaContent), QString::number(layout()), QString::number(scaling()));
}

bool sameSlideElements(const SlideElements& a, const SlideElements& b) { return sameValues(a, b); }

bool sameSlideElements(const std::optional<SlideElements>& a, const std::optional<SlideElements>& b)
{
    // An absent list equals only another absent one: it differs from an empty list, although both
    // have no children to visit.
    if (!a || !b)
        return !a && !b;
    return sameSlideElements(*a, *b);
}

} // namespace sm
