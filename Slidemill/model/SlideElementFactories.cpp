// The factories of SlideElement: they know every kind of element, which the
// base class itself does not need to.
#include "model/SlideElement.h"

#include "foundation/URLExtras.h"
#include "model/SlideElementKinds.h"
#include "model/SlideElementMedia.h"
#include "model/URLYouTube.h"

namespace sm {

namespace {
// Builds the kinds whose constructor takes the four common parts in this order. Headers, images,
// movies, YouTube elements and table cells have constructors with other parameters and are made
// directly. The element is const from the start, so its owners can share it without one changing
// it for another.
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

// Chooses the media kind from the path alone, and the order of the tests matters. A path that
// strict parsing rejects, such as an empty one, is an image without further tests. A movie
// extension wins over a YouTube address, and a path that matches neither is an image too.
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

// The language string goes in as the meta content, which the code block gives to its metadata
// parser; that parser also decides which lines are dimmed. Highlighting happens inside this call,
// with the service current at that moment.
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
    // Level 3 gives types[2], which is Header3. A level outside 1 to 5, be it 6, 9, 0 or negative,
    // gives Header6, so the array is not read out of bounds.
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

// When the list's string is built, the type of the first item decides whether the whole list is
// numbered, so the items of one list need the same ordered flag.
SlideElementPtr SlideElement::listWithChildren(SlideElements items)
{
    return make<SlideElementList>(SlideElementTypeList, std::move(items));
}

SlideElementPtr SlideElement::listItemWithChildren(SlideElements children, bool ordered)
{
    return make<SlideElementListItem>(ordered ? SlideElementTypeOrderedListItem : SlideElementTypeUnorderedListItem,
                                      std::move(children));
}

// The path is kept as the content. A link's string is built from its children only, so the path
// does not show in the text, and a link without children gives empty text.
SlideElementPtr SlideElement::linkWithChildren(SlideElements children, const std::optional<QString>& path)
{
    return make<SlideElementLink>(SlideElementTypeLink, std::move(children), path);
}

SlideElementPtr SlideElement::inlineCodeWithString(const QString& code)
{
    return make<SlideElementInlineCode>(SlideElementTypeInlineCode, std::nullopt, code);
}

// The name is kept as the content, while the string shows what emojiText() returns.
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

// Needs no children or content: its string is a fixed line feed without attributes.
SlideElementPtr SlideElement::lineBreak()
{
    return make<SlideElementLineBreak>(SlideElementTypeLineBreak);
}

// The formula is kept as the content. The asset URL is asked for with this formula and the
// context's foreground colour, so the text must reach the element unchanged.
SlideElementPtr SlideElement::mathWithFormula(const QString& formula)
{
    return make<SlideElementMath>(SlideElementTypeMath, std::nullopt, formula);
}

SlideElementPtr SlideElement::footerWithChildren(SlideElements children)
{
    return make<SlideElementFooter>(SlideElementTypeFooter, std::move(children));
}

// The number comes as finished text and is shown as it is, in the attributes of its context.
SlideElementPtr SlideElement::slideNumberWithIndex(const QString& numberText)
{
    return make<SlideElementSlideNumber>(SlideElementTypeSlideNumber, std::nullopt, numberText);
}

// The string of a reference shows only the name, with its spaces made non-breaking; the children
// do not appear in it.
SlideElementPtr SlideElement::footnoteReferenceWithChildren(std::optional<SlideElements> children, const QString& name)
{
    return make<SlideElementFootnoteReference>(SlideElementTypeFootnoteReference, std::move(children), name);
}

// Unlike a reference, a footnote builds its text from the children; the name is kept as the
// content.
SlideElementPtr SlideElement::footnoteWithChildren(std::optional<SlideElements> children, const QString& name)
{
    return make<SlideElementFootnote>(SlideElementTypeFootnote, std::move(children), name);
}

// An anchor has no class of its own: it is a plain SlideElement told apart by its type, and it
// gives no attributed string.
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
    // The cast turns a negative alignment into a huge number, so one comparison checks both ends:
    // 0, 1 and 2 stay, while 3 and -1 become 0.
    const std::int64_t clamped = std::uint64_t(alignment) < 3 ? alignment : 0;
    return std::make_shared<const SlideElementTableCell>(type, std::move(children), clamped);
}

SlideElementPtr SlideElement::tableRowWithCells(SlideElements cells)
{
    return make<SlideElementTableRow>(SlideElementTypeTableRow, std::move(cells));
}

} // namespace sm
