// The rendering context over a stylesheet and the attributed strings that
// text elements build through it.
#include "StubTheme.h"
#include "model/SlideDisplayMode.h"

#include "model/SlideElementAttributedString.h"
#include "themes/PresenterNotesStylesheet.h"
#include "themes/StylesheetRenderingContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sm;
using namespace sm::test;

namespace {

// Styles whose marks are easy to read back: each kind its own colour.
class MarkedStylesheet : public AbstractStylesheet {
public:
    using AbstractStylesheet::AbstractStylesheet;

protected:
    // Each style is given a value the others lack, so an assertion can tell from one colour or
    // size which style reached a character: black for paragraphs, red for emphasis, blue for
    // ordered numbers. Two styles sharing a mark would let a test pass with the wrong one applied.
    void setup() override
    {
        setParagraph(makeStyle({{TextStyleKey::family, QStringLiteral("Lato")}, {TextStyleKey::size, 40.0}, {TextStyleKey::color, QColor(Qt::black)}}));
        setEmphasis(makeStyle({{TextStyleKey::color, QColor(Qt::red)}}));
        // The levels get the sizes 99 down to 94, none of them equal to the paragraph's 40, so
        // that headerLevelOf can turn a size back into a level.
        for (int level = 1; level <= 6; ++level)
            headerSetters(level);
        setList(makeStyle({{TextStyleKey::color, QColor(Qt::darkGreen)}}));
        // Letter case 1 asks for capitals. It is set here so that a slide number such as "3b"
        // would come out as "3B" if the style's case were applied to it.
        setSlideNumber(makeStyle({{TextStyleKey::letterCase, 1}}));
        setOrderedListNumberStyle(makeStyle({{TextStyleKey::color, QColor(Qt::blue)}}));
        setUnorderedListBullet(QStringLiteral("•"));
        // The indent is for one level of nesting and is multiplied by the list depth, so depth 2
        // gives a head indent of 80.
        setLeadingIndentForUnorderedList(40);
        setLeadingIndentForOrderedList(40);
    }

private:
    // Stores the level in the font size as 100 minus the level. The letter case of 1 is what turns
    // a rendered header "title" into "TITLE".
    void headerSetters(int level)
    {
        const TextStylePtr style = makeStyle({{TextStyleKey::size, 100.0 - level}, {TextStyleKey::letterCase, 1}});
        switch (level) {
        case 1: setHeader1(style); break;
        case 2: setHeader2(style); break;
        case 3: setHeader3(style); break;
        case 4: setHeader4(style); break;
        case 5: setHeader5(style); break;
        // The loop in setup() passes 1 to 6, so the default branch stands for level 6 alone.
        default: setHeader6(style); break;
        }
    }
};

// The header level a context was derived with, read back from the font size.
int headerLevelOf(const SlideElementRenderingContext& context)
{
    // Undoes the sum in headerSetters: a size of 95 gives 5. The result means a level only for
    // header contexts, since the paragraph's size of 40 would give 60. Missing attributes or a
    // missing font give 0.
    return context.attributes() && context.attributes()->font ? int(100 - context.attributes()->font->pointSize) : 0;
}

// GoogleTest makes a new fixture object for each test, so each one gets its own stylesheet and no
// context or style carries over from another test.
class ElementTextTest : public ::testing::Test {
protected:
    ElementTextTest() : m_sheet(AbstractStylesheet::make<MarkedStylesheet>(nullptr, nullptr, AspectRatio::Ratio16x9)) {}

    // Makes the outermost context over the marked stylesheet. The hidden elements and the folder
    // against which relative links are resolved are both optional; a default QUrl means that no
    // folder is known.
    StylesheetRenderingContext::Ptr root(std::optional<std::vector<SlideElementPtr>> hidden = std::nullopt,
                                               const QUrl& presentationFolder = QUrl()) const
    {
        return StylesheetRenderingContext::contextWithStylesheet(m_sheet, std::nullopt, std::move(hidden), presentationFolder);
    }
    // Renders one element alone, with nothing hidden. An element that yields no string comes back
    // as an empty AttributedString, so a caller cannot tell the two apart. The temporary context
    // lives until the end of the return expression, and the result is returned by value.
    AttributedString render(const SlideElementPtr& element, const QUrl& presentationFolder = QUrl()) const
    {
        return element->attributedStringWithContext(*root(std::nullopt, presentationFolder), nullptr, SlideDisplayMode::Thumbnail).value_or(AttributedString());
    }
    static SlideElementPtr text(const QString& s) { return SlideElement::textWithString(s); }
    // The ordered flag belongs to the item, not the list: a list takes its kind from its first
    // item, so tests of numbered lists must pass true at least there.
    static SlideElementPtr item(SlideElements children, bool ordered = false)
    {
        return SlideElement::listItemWithChildren(std::move(children), ordered);
    }

    std::shared_ptr<MarkedStylesheet> m_sheet;
};

} // namespace

// Each header level has a bit of its own, level n being bit n - 1: 0x10 is bit 4 and so level 5.
// The type must match exactly, which is why 0x3, with the bits of levels 1 and 2, is expected to
// give no header context.
TEST_F(ElementTextTest, HeaderContextsByExactType)
{
    const auto context = root();
    // A level of 0 marks a row whose type must leave the context as it is.
    const struct {
        SlideElementType type;
        int level;
    } rows[] = {{0x1, 1}, {0x10, 5}, {0x20, 6}, {0x3, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // The element is built from the raw type because a combination such as 0x3 is not one
        // level that could be handed to headerWithLevel.
        const SlideElement element(row.type, SlideElements{}, std::nullopt, std::nullopt);
        const auto derived = context->contextForSlideElement(element);
        if (row.level)
            EXPECT_EQ(headerLevelOf(*derived), row.level);
        else
            EXPECT_EQ(derived.get(), context.get()) << "two header bits are no header";
    }
    // These kinds bring no style of their own. Comparing pointers checks that the very same
    // context object is handed back, not an equal copy.
    for (const auto& kept : {SlideElement::tableWithRows({}), SlideElement::tableRowWithCells({}), text("x"), SlideElement::lineBreak()})
        EXPECT_EQ(context->contextForSlideElement(*kept).get(), context.get());
}

// The paragraph style is only the starting point. Passing no attributes to contextWithAttributes
// clears them in the derived context and does not fall back to the paragraph style.
TEST_F(ElementTextTest, RootContextStartsFromTheParagraphStyle)
{
    EXPECT_EQ(root()->attributes()->foregroundColor, QColor(Qt::black));
    EXPECT_FALSE(root()->contextWithAttributes(std::nullopt)->attributes());
}

TEST_F(ElementTextTest, ListsAreOrderedByTheirFirstItemAndNestOneLevelDeeper)
{
    const auto context = root();
    // The flags disagree on purpose: the first item is ordered and the second is not, yet both are
    // expected to be numbered, as "1." and "2.".
    const auto mixed = SlideElement::listWithChildren({item({text("a")}, true), item({text("b")}, false)});
    const auto empty = SlideElement::listWithChildren({});
    // The depth is read through StylesheetRenderingContext, so the derived context is cast to it
    // first. The assertion stops the test before a failed cast could be dereferenced below.
    const auto outer = std::dynamic_pointer_cast<const StylesheetRenderingContext>(context->contextForSlideElement(*mixed));
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->listDepth(), 1u);
    // A list without items still counts as a level, so entering it from depth 1 gives depth 2.
    const auto inner = std::dynamic_pointer_cast<const StylesheetRenderingContext>(outer->contextForSlideElement(*empty));
    EXPECT_EQ(inner->listDepth(), 2u);
    // Items at depth 2 sit at 2 × 40.
    const auto itemContext = inner->contextForListItem(*item({}), 0, 0, false);
    EXPECT_EQ(itemContext->attributes()->paragraphStyle->headIndent, 80.0);

    // Ordered lists number their items; an empty list counts as unordered.
    EXPECT_EQ(render(mixed).string(), QStringLiteral("1.\ta\n2.\tb"));
    EXPECT_EQ(render(empty).string(), QString());
}

TEST_F(ElementTextTest, UpperCasingFollowsTheLetterCaseValue)
{
    const auto context = root();
    // Starting from a copy of the root's attributes leaves the letter case as the only thing that
    // differs between the rows.
    TextAttributes attributes = *context->attributes();
    const struct {
        qint64 letterCase;
        const char* expected;
    } rows[] = {{1, "STRASSE"}, {0, "straße"}, {2, "straße"}};
    // Only the value 1 changes the text; 0 and 2 leave it as written. The sharp s has no single
    // capital in this mapping and becomes "SS", so six characters turn into seven and the result
    // cannot be assumed to keep the source's length.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.letterCase);
        attributes.letterCase = row.letterCase;
        EXPECT_EQ(context->contextWithAttributes(attributes)->renderString(QStringLiteral("straße")).string(), QString::fromUtf8(row.expected));
    }
}

// No presentation folder is given here, so a relative target stays as written even when no such
// file exists. Empty content and content that makes no valid URL, here one with a space in its
// host, give text without a link.
TEST_F(ElementTextTest, LinkTargets)
{
    QTemporaryDir folder;
    const QString readable = folder.filePath(QStringLiteral("notes.txt"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(readable).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString content;
        std::optional<QUrl> expected;
    } rows[] = {
        {"web", QStringLiteral("https://example.org/a"), QUrl(QStringLiteral("https://example.org/a"))},
        {"readable file", QUrl::fromLocalFile(readable).toString(), QUrl::fromLocalFile(readable)},
        {"missing relative file", QStringLiteral("no-such-file.pdf"), QUrl(QStringLiteral("no-such-file.pdf"))},
        {"empty", QString(), std::nullopt},
        {"rejected", QStringLiteral("http://exa mple.org/%zz"), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto link = SlideElement::linkWithChildren({text("here")}, row.content);
        // The link is an attribute of the text, so the first character of "here" is enough to read
        // it.
        EXPECT_EQ(render(link).attributesAt(0).link, row.expected);
    }
}

TEST_F(ElementTextTest, RelativeLinkTargetsNameFilesBesideThePresentation)
{
    QTemporaryDir folder;
    QFile(folder.filePath(QStringLiteral("exists.txt"))).open(QIODevice::WriteOnly);
    QFile(folder.filePath(QStringLiteral("me@home.txt"))).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir(QStringLiteral("docs"));
    // The name on disk holds a real space while the link text writes it as "%20", so the target
    // must be decoded before it is looked up.
    QFile(folder.filePath(QStringLiteral("docs/a b.txt"))).open(QIODevice::WriteOnly);
    // The working folder holds a file of the same name that must not count.
    QTemporaryDir elsewhere;
    QFile(QDir(elsewhere.path()).filePath(QStringLiteral("exists.txt"))).open(QIODevice::WriteOnly);
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process, so the old one is kept in "previous" and
    // put back at the end. With this decoy in place, the row without a folder shows that
    // "exists.txt" stays relative although the working folder has a file of that name.
    QDir::setCurrent(elsewhere.path());
    // Plain URL resolution replaces the last segment of a base that does not end in a slash, which
    // would look for the files next to the folder. The expected targets lie inside it.
    const QUrl deckFolder = QUrl::fromLocalFile(folder.path()); // no trailing "/"
    const struct {
        const char* name;
        QString content;
        QUrl folder;
        std::optional<QUrl> expected;
    } rows[] = {
        {"a readable file beside the deck", QStringLiteral("exists.txt"), deckFolder, QUrl::fromLocalFile(folder.filePath(QStringLiteral("exists.txt")))},
        {"an e-mail address", QStringLiteral("mail@x.org"), deckFolder, QUrl(QStringLiteral("mailto:mail@x.org"))},
        {"an e-mail address, no folder known", QStringLiteral("first.last+talks@mail.example.org"), QUrl(),
         QUrl(QStringLiteral("mailto:first.last+talks@mail.example.org"))},
        {"a file named like an address", QStringLiteral("me@home.txt"), deckFolder, QUrl::fromLocalFile(folder.filePath(QStringLiteral("me@home.txt")))},
        {"an address in a path", QStringLiteral("docs/me@x.org"), deckFolder, QUrl::fromLocalFile(folder.filePath(QStringLiteral("docs/me@x.org")))},
        {"in a subfolder, escaped", QStringLiteral("docs/a%20b.txt"), deckFolder, QUrl::fromLocalFile(folder.filePath(QStringLiteral("docs/a b.txt")))},
        {"a missing file beside the deck", QStringLiteral("missing.txt"), deckFolder, QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.txt")))},
        {"an anchor in the deck", QStringLiteral("#later"), deckFolder, QUrl(QStringLiteral("#later"))},
        {"no folder known", QStringLiteral("exists.txt"), QUrl(), QUrl(QStringLiteral("exists.txt"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto link = SlideElement::linkWithChildren({text("here")}, row.content);
        EXPECT_EQ(render(link, row.folder).attributesAt(0).link, row.expected);
    }
    // Failed EXPECT checks in the loop do not leave the test, so this line is still reached. It
    // also runs before "elsewhere" is destroyed and its folder removed.
    QDir::setCurrent(previous);
}

// Existing but unreadable differs from missing: a missing file keeps its target in the tests
// above, while this one must lose it.
TEST_F(ElementTextTest, UnreadableExistingFileKeepsTheLookButNoTarget)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is readable to root";
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked.txt"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty permission set takes away all access, so the file can still be found but not
    // opened. This has to come after the file was created and closed.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    const auto link = SlideElement::linkWithChildren({text("here")}, QUrl::fromLocalFile(locked).toString());
    EXPECT_FALSE(render(link).attributesAt(0).link);
}

TEST_F(ElementTextTest, ParagraphRunsAndJoins)
{
    // The spaces belong to the outer text runs, so "b" alone is emphasised and the paragraph
    // splits into three runs: "a " in black, "b" in red, " c" in black. Index 2 below is the "b".
    const auto para = SlideElement::paragraphWithChildren({text("a "), SlideElement::emphasisWithChildren({text("b")}), text(" c")});
    const AttributedString line = render(para);
    EXPECT_EQ(line.string(), QStringLiteral("a b c"));
    ASSERT_EQ(line.runs().size(), 3u);
    EXPECT_EQ(line.attributesAt(0).foregroundColor, QColor(Qt::black));
    EXPECT_EQ(line.attributesAt(2).foregroundColor, QColor(Qt::red));

    const auto context = root();
    EXPECT_EQ(attributedStringWithElements({paragraphOf("x"), paragraphOf("y")}, *context, nullptr, SlideDisplayMode::Thumbnail).string(), QStringLiteral("x\ny"));
    // A line break goes before a paragraph that follows something else, but not after one: "t" and
    // "p" are separated, while "u" runs on directly behind "p".
    EXPECT_EQ(attributedStringWithElements({text("t"), paragraphOf("p"), text("u")}, *context, nullptr, SlideDisplayMode::Thumbnail).string(), QStringLiteral("t\npu"));
    EXPECT_TRUE(blockLevelElements({text("t"), paragraphOf("p")}));
    // The answer depends on order: the same two elements count as block level when the paragraph
    // comes last and not when it comes first.
    EXPECT_FALSE(blockLevelElements({paragraphOf("p"), text("t")}));
    EXPECT_FALSE(blockLevelElements({}));
}

// Hiding must not change the string, only the attributes. The numbers and line breaks stay, so the
// third item keeps its number and its place when the second one is revealed.
TEST_F(ElementTextTest, HiddenBuildItemsKeepTheirLineDrawnBlank)
{
    const SlideElements items = {item({text("one")}, true), item({text("two")}, true), item({text("three")}, true)};
    const auto list = SlideElement::listWithChildren(items);
    // Hidden elements are recognised by identity, so the list passed here must hold the same
    // pointer that is in the rendered list.
    const auto context = root(std::vector<SlideElementPtr>{items[1]});
    const AttributedString s = list->attributedStringWithContext(*context, nullptr, SlideDisplayMode::Thumbnail).value();
    EXPECT_EQ(s.string(), QStringLiteral("1.\tone\n2.\ttwo\n3.\tthree"));
    const qsizetype second = s.string().indexOf(QStringLiteral("2."));
    const qsizetype third = s.string().indexOf(QStringLiteral("3."));
    for (qsizetype i = 0; i < s.length(); ++i) {
        SCOPED_TRACE(i);
        // The first line takes positions 0 to 6, so "2." starts at 7 and "3." at 14. Positions 7
        // to 12 are hidden; the line break at 13, which is third - 1, is not.
        EXPECT_EQ(s.attributesAt(i).isHidden(), i >= second && i < third - 1) << "the whole second item, number included";
    }
    EXPECT_EQ(s.attributesAt(0).foregroundColor, QColor(Qt::blue)) << "the number in the number style";

    // Equal but not identical items are not hidden.
    const auto lookalike = root(std::vector<SlideElementPtr>{item({text("two")}, true)});
    const AttributedString shown = list->attributedStringWithContext(*lookalike, nullptr, SlideDisplayMode::Thumbnail).value();
    EXPECT_FALSE(shown.attributesAt(second).isHidden());
}

TEST_F(ElementTextTest, LooseItemParagraphsAreIndentedNestedListsAreNot)
{
    const auto loose = SlideElement::listWithChildren(
        {item({paragraphOf("first"), SlideElement::paragraphWithChildren({text("second"), SlideElement::lineBreak(), text("line")})})});
    // The first paragraph follows the bullet's tab. Each later paragraph, and the text after a
    // line break element, begins with a tab of its own so that it lines up under the first.
    EXPECT_EQ(render(loose).string(), QStringLiteral("•\tfirst\n\tsecond\n\tline"));

    const auto nested = SlideElement::listWithChildren({item({text("text"), SlideElement::listWithChildren({item({text("inner")})})})});
    // The inner list starts a new line with its own bullet and gets no tab in front, unlike a
    // second paragraph in the same item.
    EXPECT_EQ(render(nested).string(), QStringLiteral("•\ttext\n•\tinner"));

    // A soft line end inside a text run is no paragraph break.
    const auto soft = SlideElement::listWithChildren({item({paragraphOf("a"), paragraphOf(QStringLiteral("b\u2028c"))})});
    // The separator U+2028 is kept as a character and no tab is added after it, so "c" follows
    // directly, whereas a line break element gives a newline and a tab.
    EXPECT_EQ(render(soft).string(), QStringLiteral("•\ta\n\tb\u2028c"));
}

TEST_F(ElementTextTest, InlineKindsAndTheirLetterCase)
{
    const auto reference = SlideElement::footnoteReferenceWithChildren(std::nullopt, QStringLiteral("two words"));
    // The space in a reference becomes a no-break space, so the two words cannot be parted at a
    // line end.
    EXPECT_EQ(render(reference).string(), QStringLiteral("two\u00A0words"));

    const auto note = SlideElement::footnoteWithChildren(SlideElements{text("body")}, QStringLiteral("a b"));
    EXPECT_EQ(render(note).string(), QStringLiteral("a b body")) << "the footnote's own prefix keeps its space";

    const AttributedString lineBreak = render(SlideElement::lineBreak());
    EXPECT_EQ(lineBreak.string(), QStringLiteral("\n"));
    // The newline carries no attributes at all, not even the paragraph font and colour of the
    // context it was rendered in.
    EXPECT_TRUE(lineBreak.attributesAt(0).isEmpty());

    // The slide number's style asks for capitals; the number stays as written.
    EXPECT_EQ(render(SlideElement::slideNumberWithIndex(QStringLiteral("3b"))).string(), QStringLiteral("3b"));
    // The marked stylesheet sets no style for inline code, and the text must still come through
    // unchanged.
    EXPECT_EQ(render(SlideElement::inlineCodeWithString(QStringLiteral("x"))).string(), QStringLiteral("x"));
    EXPECT_EQ(render(headerOf(QStringLiteral("title"))).string(), QStringLiteral("TITLE"));
}

// The note adds no style of its own. Magenta is used by no style of the stylesheet, and comparing
// whole attributed strings shows that nothing was added to the given attributes, not even a font.
TEST_F(ElementTextTest, PresenterNoteRendersInTheGivenContext)
{
    const auto note = SlideElement::presenterNoteWithChildren({text("say")});
    TextAttributes given;
    given.foregroundColor = QColor(Qt::magenta);
    const auto context = root()->contextWithAttributes(given);
    EXPECT_EQ(note->attributedStringWithContext(*context, nullptr, SlideDisplayMode::Thumbnail), AttributedString(QStringLiteral("say"), given));
}

TEST(PresenterNotes, LookDependsOnlyOnTheDisplayMode)
{
    // Export is the odd one out, with large black text; the three screen modes share the same
    // white text at 36.
    const struct {
        SlideDisplayMode mode;
        QColor color;
        double size;
    } rows[] = {{SlideDisplayMode::Export, Qt::black, 96}, {SlideDisplayMode::Thumbnail, Qt::white, 36}, {SlideDisplayMode::Presentation, Qt::white, 36}, {SlideDisplayMode::PresenterCurrent, Qt::white, 36}};
    // The ordinary paragraph is there to show that only the note's text is collected, not the
    // slide's visible content.
    const auto slide = slideWith({paragraphOf("shown"), SlideElement::presenterNoteWithChildren({SlideElement::textWithString("note")})});
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.mode));
        const AttributedString notes = presenterNotesWithDisplayMode(*slide, row.mode);
        EXPECT_EQ(notes.string(), QStringLiteral("note"));
        const TextAttributes attributes = notes.attributesAt(0);
        EXPECT_EQ(attributes.foregroundColor, row.color);
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(attributes.font->pointSize, row.size);
    }
    // A slide without notes gives an empty string, not a failure.
    EXPECT_TRUE(presenterNotesWithDisplayMode(*slideWith({paragraphOf("x")}), SlideDisplayMode::Export).isEmpty());
    EXPECT_EQ(scriptPresenterNotes(*slide), QStringLiteral("note"));
    EXPECT_EQ(PresenterNotesStylesheet().slideDisplayMode(), SlideDisplayMode::Presentation);
}

// Notes have a plain look of their own: nested strong and emphasis must add up, while a header
// gets neither a larger size nor bold.
TEST(PresenterNotes, StrongInEmphasisIsBoldItalicAndHeadersKeepTheirAttributes)
{
    const auto strongInEmphasis = SlideElement::emphasisWithChildren({SlideElement::strongWithChildren({SlideElement::textWithString("x")})});
    const auto header = SlideElement::headerWithLevel(2, {SlideElement::textWithString("h")}, false);
    const auto slide = slideWith({SlideElement::presenterNoteWithChildren(
        {SlideElement::paragraphWithChildren({strongInEmphasis}), header})});
    const AttributedString notes = presenterNotesWithDisplayMode(*slide, SlideDisplayMode::Presentation);
    // The header starts a line of its own, so "x" is at 0 and "h" at 2. The checks below read
    // those positions, hence the assertion.
    ASSERT_EQ(notes.string(), QStringLiteral("x\nh"));
    const auto font = notes.attributesAt(0).font;
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->isBold() && font->isItalic()) << font->faceName.toStdString();
    const TextAttributes headerAttributes = notes.attributesAt(2);
    ASSERT_TRUE(headerAttributes.font);
    EXPECT_EQ(headerAttributes.font->pointSize, 36.0);
    EXPECT_FALSE(headerAttributes.font->isBold());
    EXPECT_FALSE(PresenterNotesStylesheet(SlideDisplayMode::Presentation).superscript()) << "no presets";

    const auto code = slideWith({SlideElement::presenterNoteWithChildren(
        {SlideElement::paragraphWithChildren({SlideElement::inlineCodeWithString(QStringLiteral("c"))})})});
    const auto codeFont = presenterNotesWithDisplayMode(*code, SlideDisplayMode::Presentation).attributesAt(0).font;
    ASSERT_TRUE(codeFont);
    // This compares the family the font asks for, not the name of the face that finally draws it.
    EXPECT_EQ(codeFont->family, QStringLiteral("Monaco"));
}
