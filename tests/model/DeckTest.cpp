/*
 * Checks decks from text to finished slides: where the text is cut, which range each slide covers,
 * what the header and the commands set, and how elements are ordered, merged and revealed. Most
 * tests are tables of Markdown texts that go through deck(), with the slides then compared as the
 * strings shape() makes of their elements. Header lines apply to the whole deck and bracketed
 * commands to the slide they stand in, and many rows turn on which of the two wins. The last tests
 * look at memory instead: spare capacity, shared options, and the release of Markdown elements
 * while slides are still being made.
 */
#include "model/SlideDeckFactory.h"
#include "model/SlideDeckParser.h"
#include "model/SlideDeckReading.h"
#include "model/SlideElementKinds.h"

#include "ElementShape.h"

#include <gtest/gtest.h>

using namespace sm;
using sm::test::shape;

namespace {
// The closing slash matters when relative paths are resolved: "pic.png" becomes /talk/pic.png,
// while against "/talk" it would become /pic.png.
const QUrl base = QUrl::fromLocalFile(QStringLiteral("/talk/"));

// Parses with a parser that is gone on return, so the tests use the deck after its parser has
// ended. The flag is captured by value, which keeps the provider's lambda valid wherever it is
// held.
SlideDeckPtr deck(const QString& text, bool themeOverrides = true)
{
    SlideDeckParser parser(std::make_shared<DefaultConfigurationKeysProvider>([=] { return themeOverrides; }),
                           MarkdownExtensionSwitches{});
    return slideDeckFromText(text, base, &parser);
}

// Gives one string per slide. A slide without elements gives an empty string, so it still counts
// in a comparison.
QStringList slideShapes(const SlideDeckPtr& d)
{
    QStringList result;
    for (const auto& slide : d->slides())
        result << shape(slide->children());
    return result;
}
} // namespace

TEST(Deck, SplitsAtRules)
{
    struct Row {
        const char* name;
        const char* text;
        QStringList slides;
    };
    // N top-level rules make N + 1 slides, empty ones included, and even an empty text has one
    // slide. A rule inside a quote does not cut and leaves no element behind. A paragraph of a
    // single em dash cuts as well. Dashes right under plain text make that text a header, while
    // under a list or a quote they are a rule.
    const Row rows[] = {
        {"empty text", "", {""}},
        {"no rule", "Hello", {"Paragraph(Text\"Hello\")"}},
        {"two slides", "A\n\n---\n\nB\n", {"Paragraph(Text\"A\")", "Paragraph(Text\"B\")"}},
        {"empty slide between rules", "A\n\n---\n\n---\n\nB", {"Paragraph(Text\"A\")", "", "Paragraph(Text\"B\")"}},
        {"begins with a rule", "---\n\nA", {"", "Paragraph(Text\"A\")"}},
        {"ends with a rule", "A\n\n---\n", {"Paragraph(Text\"A\")", ""}},
        {"rule inside a quote", "> a\n>\n> ---\n>\n> b", {"Quote(Paragraph(Text\"a\") Paragraph(Text\"b\"))"}},
        {"dashes paragraph", "A\n\n\xE2\x80\x94\n\nB", {"Paragraph(Text\"A\")", "Paragraph(Text\"B\")"}},
        {"rule directly under a list", "- a\n- b\n---\n# B", {"List(UnorderedListItem(Text\"a\") UnorderedListItem(Text\"b\"))", "Header1(Text\"B\")"}},
        {"rule directly under a quote", "> a\n---\nB", {"Quote(Paragraph(Text\"a\"))", "Paragraph(Text\"B\")"}},
        {"text underlined by dashes stays a header", "Text\n---\nB", {"Header2(Text\"Text\"), Paragraph(Text\"B\")"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(slideShapes(deck(QString::fromUtf8(row.text))), row.slides);
    }
}

TEST(Deck, RangesAreTextPositionsClampedToTheText)
{
    struct Row {
        const char* name;
        const char* text;
        std::vector<SlideRange> ranges;
    };
    // Locations and lengths count UTF-16 units, not bytes. In the non-ASCII row two accented
    // letters and an emoji take 8 bytes but 2 + 2 = 4 units; with two line feeds the rule stands
    // at 6. The separating rule belongs to the slide after it, so a text that begins with a rule
    // has an empty first range. Header lines and definitions count in the slide they stand in, and
    // a CR LF pair counts as two.
    const Row rows[] = {
        {"empty", "", {{0, 0}}},
        {"one slide", "Hello", {{0, 5}}},
        {"rule starts the second", "A\n\n---\n\nB\n", {{0, 3}, {3, 7}}},
        {"begins with a rule", "---\n\nA", {{0, 0}, {0, 6}}},
        {"non-ASCII before the rule", "\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80\n\n---\n\nB", {{0, 6}, {6, 6}}},
        {"tab and metadata", "theme: x\nfooter: y\n\n\tcode\n\n---\nB", {{0, 27}, {27, 5}}},
        {"CR LF", "A\r\n\r\n---\r\nB", {{0, 5}, {5, 6}}},
        {"link definition with its title on the next line", "[a]: /x\n  \"t\"\n\nA\n\n---\nB", {{0, 18}, {18, 5}}},
        {"footnote definition", "A[^1]\n\n[^1]: note\n\n---\nB", {{0, 19}, {19, 5}}},
        {"header-only slides", "# One\n---\n# Two\n---\n# Three", {{0, 6}, {6, 10}, {16, 11}}},
        // A header made of dashes separates slides but has no position: it
        // cuts where the next positioned element starts, or at the end.
        {"dashes header", "A\n\n# ---\n\nB", {{0, 10}, {10, 1}}},
        {"dashes header at the end", "A\n\n# ---", {{0, 8}, {8, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = QString::fromUtf8(row.text);
        const auto d = deck(text);
        // The loop below indexes the slides by the expected count, so a mismatch has to end the
        // test here.
        ASSERT_EQ(d->numberOfSlides(), row.ranges.size());
        std::uint64_t covered = 0;
        for (std::size_t i = 0; i < row.ranges.size(); ++i) {
            EXPECT_EQ(d->slides()[i]->range().location, row.ranges[i].location) << "slide " << i;
            EXPECT_EQ(d->slides()[i]->range().length, row.ranges[i].length) << "slide " << i;
            covered += d->slides()[i]->range().length;
        }
        // The lengths must add up to the whole text, so no character is left out or counted twice.
        EXPECT_EQ(covered, std::uint64_t(text.size()));
    }
}

TEST(Deck, ByteOrderMarkKeptInTheTextCountsInRanges)
{
    // QString::fromUtf8 drops a leading mark; a caller that keeps it must
    // still get ranges of its own text.
    const QString text = QChar(0xFEFF) + QStringLiteral("A\n\n---\n\nB");
    const auto d = deck(text);
    ASSERT_EQ(d->numberOfSlides(), 2u);
    EXPECT_EQ(d->slides()[0]->range().location, 0u);
    // The mark, the letter and two line feeds make 4 units, so the second slide starts at 4 and
    // its six characters end with the text.
    EXPECT_EQ(d->slides()[0]->range().length, 4u);
    EXPECT_EQ(d->slides()[1]->range().location, 4u);
    EXPECT_EQ(d->slides()[1]->range().length, 6u);
}

TEST(Deck, ShowsAtMostFiftyElementsPerSlide)
{
    QString text;
    // The command takes the place of the 55th paragraph, beyond the fifty that are shown, so the
    // test also proves that commands past the limit still take effect.
    for (int i = 1; i <= 60; ++i)
        text += i == 55 ? QStringLiteral("[.slidenumbers]\n\n") : QStringLiteral("p%1\n\n").arg(i);
    // The slide pointer is copied, since the deck it comes from is a temporary that ends with this
    // statement.
    const auto slide = deck(text)->slides().at(0);
    ASSERT_EQ(slide->children().size(), 51u); // fifty paragraphs and the slide number
    // Index 49 is the fiftieth paragraph, so the first fifty are kept and not the last.
    EXPECT_EQ(shape(slide->children()[49]), "Paragraph(Text\"p50\")");
    EXPECT_EQ(shape(slide->children().back()), "SlideNumber\"1\"");
}

TEST(Deck, HeaderAndCommandsSetOptions)
{
    struct Row {
        const char* name;
        const char* text;
        // Per slide: slide number text (empty: none), autoscale, build steps.
        QStringList numbers;
        std::vector<bool> autoscale;
    };
    // A header switch is on only for the exact value "true", while its key may be in any case. A
    // command also takes yes and YES, and counts as on without a value. A command outranks the
    // header for its own slide, and the next slide goes back to the header. The slide count
    // extends the number to "1/2" but shows nothing by itself.
    const Row rows[] = {
        {"header true", "slidenumbers: true\n\nA\n\n---\n\nB", {"1", "2"}, {false, false}},
        {"header True is off", "slidenumbers: True\n\nA", {""}, {false}},
        {"header key in capitals", "SlideNumbers: true\nslidecount: true\n\nA\n\n---\nB", {"1/2", "2/2"}, {false, false}},
        {"count without number", "slidecount: true\n\nA", {""}, {false}},
        {"command yes on one slide", "A\n\n---\n\n[.slidenumbers: yes]\n\nB", {"", "2"}, {false, false}},
        {"commands without value", "[.AutoScale]\n[.slidenumbers]\n\nA", {"1"}, {true}},
        {"command overrides header", "autoscale: true\n\n[.autoscale: false]\n\nA\n\n---\n\nB", {"", ""}, {false, true}},
        {"header YES is off, command YES on", "autoscale: YES\n\nA\n\n---\n\n[.autoscale: YES]\nB", {"", ""}, {false, true}},
        {"metadata after the header is text", "A\n\nslidenumbers: true", {""}, {false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto d = deck(QString::fromUtf8(row.text));
        // Both the numbers and the autoscale flags are indexed by slide, so the counts have to
        // agree first.
        ASSERT_EQ(d->numberOfSlides(), std::size_t(row.numbers.size()));
        for (std::size_t i = 0; i < d->numberOfSlides(); ++i) {
            const auto& slide = d->slides()[i];
            // The slide number, if there is one, is the last child. The test for an empty list
            // comes first because back() must not be called on one. A missing number becomes a
            // null QString, which compares equal to the "" in the rows, and a number element
            // without content shows as "?".
            const auto number = slide->children().empty() || !slide->children().back()->isSlideNumberElement()
                ? QString()
                : slide->children().back()->content().value_or("?");
            EXPECT_EQ(number, row.numbers[qsizetype(i)]) << "slide " << i;
            EXPECT_EQ(slide->options().autoScale(), row.autoscale[i]) << "slide " << i;
        }
    }
}

TEST(Deck, FooterIsMarkdownAndCanBeHidden)
{
    struct Row {
        const char* name;
        const char* text;
        QStringList footers; // per slide; "-" for no footer element
    };
    // An empty footer command leaves a footer without content, which is not the same as hiding it.
    // Hiding outranks a footer the slide sets itself, and a slide can lift a deck-wide hide; it
    // then shows the deck's footer, because the one set on the slide before held for that slide
    // only. The tag rows fix a difference: <br> becomes a line break in a header footer but stays
    // text in a command footer.
    const Row rows[] = {
        {"header footer", "footer: **Bold** and _it_\n\nA\n\n---\nB",
         {"Footer(Paragraph(Strong(Text\"Bold\") Text\" and \" Emphasis(Text\"it\")))", "Footer(Paragraph(Strong(Text\"Bold\") Text\" and \" Emphasis(Text\"it\")))"}},
        {"command replaces it", "footer: deck\n\nA\n\n---\n[.footer: *own*]\nB",
         {"Footer(Paragraph(Text\"deck\"))", "Footer(Paragraph(Emphasis(Text\"own\")))"}},
        {"empty footer command", "footer: deck\n\n[.footer]\nA", {"Footer()"}},
        {"hide per slide", "footer: deck\n\n[.hide-footer]\nA\n\n---\nB", {"-", "Footer(Paragraph(Text\"deck\"))"}},
        {"hide deck-wide", "footer: deck\nhide-footer: true\n\n[.footer: own]\nA\n\n---\n[.hide-footer: false]\nB",
         {"-", "Footer(Paragraph(Text\"deck\"))"}},
        {"header footer takes the document's tags", "footer: a<br>b\n\nA", {"Footer(Paragraph(Text\"a\" LineBreak Text\"b\"))"}},
        {"command footer keeps tags as text", "[.footer: a<br>b]\nA", {"Footer(Paragraph(Text\"a\" Text\"<br>\" Text\"b\"))"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto d = deck(QString::fromUtf8(row.text));
        ASSERT_EQ(d->numberOfSlides(), std::size_t(row.footers.size()));
        for (std::size_t i = 0; i < d->numberOfSlides(); ++i) {
            const auto& children = d->slides()[i]->children();
            const auto footer = std::find_if(children.begin(), children.end(), [](const SlideElementPtr& e) { return e->isFooterElement(); });
            // "-" stands for no footer element at all, which keeps that case apart from the empty
            // "Footer()".
            EXPECT_EQ(footer == children.end() ? QStringLiteral("-") : shape(*footer), row.footers[qsizetype(i)]) << "slide " << i;
            // The slide's own answer has to agree with what the search through its children found.
            EXPECT_EQ(d->slides()[i]->hasFooter(), footer != children.end());
        }
    }
}

TEST(Deck, ColourOverridesByNameAndHex)
{
    struct Row {
        const char* name;
        const char* text;
        bool themeOverrides;
        std::optional<QColor> background, text_, accent;
    };
    // A colour comes from the slide's command, then from the header, and is absent when neither
    // gives one. Names are matched with their case, and a value that is neither a known name nor
    // hex, such as "Red", gives opaque black and not an absent colour. Hex works with or without
    // the hash, and a fourth pair is alpha: 80 is 128, so 128 / 255. With overrides off, header
    // and commands are both ignored.
    const Row rows[] = {
        {"name", "[.background-color: red]\nA", true, QColor::fromRgbF(1, 0, 0), std::nullopt, std::nullopt},
        {"hex", "[.background-color: #00ff00]\nA", true, QColor::fromRgbF(0, 1, 0), std::nullopt, std::nullopt},
        {"short hex", "[.background-color: #fff]\nA", true, QColor::fromRgbF(1, 1, 1), std::nullopt, std::nullopt},
        {"hex with alpha", "[.text-color: #ff000080]\nA", true, std::nullopt, QColor::fromRgbF(1, 0, 0, 128 / 255.0f), std::nullopt},
        {"capital name is no name", "[.text-color: Red]\nA", true, std::nullopt, QColor::fromRgbF(0, 0, 0), std::nullopt},
        {"two-word name", "[.accent-color: darkGray]\nA", true, std::nullopt, std::nullopt, QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3)},
        {"header fallback", "accent-color: 336699\n\n[.text-color: clear]\nA", true, std::nullopt, QColor::fromRgbF(0, 0, 0, 0), QColor(0x33, 0x66, 0x99)},
        {"empty command falls back", "background-color: blue\n\n[.background-color]\nA", true, QColor::fromRgbF(0, 0, 1), std::nullopt, std::nullopt},
        {"overrides off", "background-color: blue\n\n[.text-color: red]\nA", false, std::nullopt, std::nullopt, std::nullopt},
        {"no method names", "[.background-color: windowBackgroundColor]\nA", true, QColor::fromRgbF(0, 0, 0), std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto d = deck(QString::fromUtf8(row.text), row.themeOverrides);
        // The reference reaches into the slide, and d keeps that slide alive while it is read.
        const auto& o = d->slides().at(0)->options().themeOverride();
        EXPECT_EQ(o.backgroundColor(), row.background);
        EXPECT_EQ(o.textColor(), row.text_);
        EXPECT_EQ(o.accentColor(), row.accent);
    }
}

TEST(Deck, ThemeLineNamesThemeAndScheme)
{
    struct Row {
        const char* text;
        std::optional<ThemeDescriptor> theme;
    };
    // The line is split at commas. The first part, trimmed and in lower case, is the theme; the
    // second is put behind the word "scheme", so ", 3" gives "scheme3" and a bare comma gives just
    // "scheme". A third part is ignored.
    const Row rows[] = {
        {"theme: Some Theme , 3\n\nA", ThemeDescriptor(QStringLiteral("some theme"), QStringLiteral("scheme3"))},
        {"Theme: Alpha\n\nA", ThemeDescriptor(QStringLiteral("alpha"), std::nullopt)},
        {"theme: Alpha,\n\nA", ThemeDescriptor(QStringLiteral("alpha"), QStringLiteral("scheme"))},
        {"theme: a, 2, 9\n\nA", ThemeDescriptor(QStringLiteral("a"), QStringLiteral("scheme2"))},
        {"A", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(deck(QString::fromUtf8(row.text))->defaultThemeDescriptor(), row.theme);
    }
}

TEST(Deck, BuildStepsRevealTopLevelItems)
{
    struct Row {
        const char* name;
        const char* text;
        std::uint64_t builds;
        std::vector<std::size_t> hiddenPerStep;
    };
    // A slide has one build more than it has top-level list items: three items give 4 builds that
    // hide 3, 2, 1 and 0 of them. Two lists count on together, 2 + 2 items giving 5. Nested items
    // are not counted, as they appear with their parent. Without lists, or with the option off,
    // the single build hides nothing.
    const Row rows[] = {
        {"one list", "[.build-lists: true]\n- a\n- b\n- c", 4, {3, 2, 1, 0}},
        {"two lists", "build-lists: true\n\n- a\n- b\n\ntext\n\n1. c\n2. d", 5, {4, 3, 2, 1, 0}},
        {"nested items come with their parent", "[.build-lists]\n- a\n    - a1\n    - a2\n- b", 3, {2, 1, 0}},
        {"no list", "[.build-lists]\nText", 1, {0}},
        {"option off", "- a\n- b", 1, {0}},
        {"code block adds nothing", "[.build-lists]\n```\nx\n```\n- a", 2, {1, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto slide = deck(QString::fromUtf8(row.text))->slides().at(0);
        const auto& builds = slide->buildList();
        EXPECT_EQ(builds.numberOfBuilds(), row.builds);
        // Steps count from 0, and step 0 is the slide before its first item appears.
        for (std::size_t step = 0; step < row.hiddenPerStep.size(); ++step)
            EXPECT_EQ(builds.hiddenElementsInBuildStep(step).size(), row.hiddenPerStep[step]) << "step " << step;
        // A step beyond the last one shows everything, so a caller that runs past the end hides no
        // items.
        EXPECT_TRUE(builds.hiddenElementsInBuildStep(row.builds + 5).empty());
    }
    const auto slide = deck(QStringLiteral("[.build-lists]\n- a\n- b\n- c"))->slides().at(0);
    // At step 1 of three items the first is shown, which leaves b and c hidden, in list order.
    const auto hidden = slide->buildList().hiddenElementsInBuildStep(1);
    const auto& items = *slide->children().at(0)->children();
    ASSERT_EQ(hidden.size(), 2u);
    // The pointers are compared, so hidden elements can be looked up by identity among the slide's
    // children.
    EXPECT_EQ(hidden[0], items[1]); // the very item objects
}

TEST(Deck, SlideOrderAndFootnotes)
{
    struct Row {
        const char* name;
        const char* text;
        const char* children;
    };
    // The pictures of the first row end up in one group ahead of the text, made of the first left
    // and the right picture; the second left one and the plain one are not in it. An overlay goes
    // behind the text but before the slide number, wherever it was written. Footnotes follow the
    // content once each, in the order of their first reference and not of their definitions, while
    // each reference carries the note's content too. Presenter notes are not among the children.
    const Row rows[] = {
        {"left, right and background merge", "![left](/a.png) ![left](/b.png)\n\n![right](/c.png)\n\n![](/d.png)\n\nText",
         "MediaGroup(Image\"file:///a.png\" Image\"file:///c.png\"), Paragraph(Text\"Text\")"},
        {"last overlay only", "![overlay](/a.png)\n\nText\n\n![overlay](/b.png)\n\n[.slidenumbers]",
         "Paragraph(Text\"Text\"), MediaGroup(Image\"file:///b.png\"), SlideNumber\"1\""},
        {"footnotes a b a", "x[^a] y[^b] z[^a]\n\n[^a]: A\n\n[^b]: B\n",
         "Paragraph(Text\"x\" FootnoteReference\"a\"(Text\"A\") Text\" y\" FootnoteReference\"b\"(Text\"B\") Text\" z\" FootnoteReference\"a\"(Text\"A\")), Footnote\"a\"(Text\"A\"), Footnote\"b\"(Text\"B\")"},
        {"footnotes in the order of first reference", "x[^1] y[^Wide use]\n\n[^1]: One\n\n[^Wide use]: W\n",
         "Paragraph(Text\"x\" FootnoteReference\"1\"(Text\"One\") Text\" y\" FootnoteReference\"Wide use\"(Text\"W\")), Footnote\"1\"(Text\"One\"), Footnote\"Wide use\"(Text\"W\")"},
        {"footnotes across paragraphs", "x[^b]\n\ny[^a] z[^b]\n\n[^a]: A\n\n[^b]: B\n",
         "Paragraph(Text\"x\" FootnoteReference\"b\"(Text\"B\")), Paragraph(Text\"y\" FootnoteReference\"a\"(Text\"A\") Text\" z\" FootnoteReference\"b\"(Text\"B\")), Footnote\"b\"(Text\"B\"), Footnote\"a\"(Text\"A\")"},
        {"presenter notes apart", "Text\n\n^ note", "Paragraph(Text\"Text\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shape(deck(QString::fromUtf8(row.text))->slides().at(0)->children()), QString::fromUtf8(row.children));
    }
    const auto merged = deck(QStringLiteral("![left](/a.png)\n\n![right, filtered](/c.png)"))->slides().at(0);
    // The position word is taken out of the description and the remainder is kept, leading comma
    // included. Merging must not lose it.
    EXPECT_EQ(merged->children().at(0)->children()->at(1)->metaContent(), QStringLiteral(", filtered"));
    EXPECT_EQ(merged->children().at(0)->layout(), SlideElementLayoutBackground);
}

TEST(Deck, ContentPropertiesOfSlides)
{
    // The text makes five slides: a background picture with a footer, two headers, an empty slide,
    // a left picture with text, and a quote with a note.
    const auto d = deck(QStringLiteral("![](/bg.png)\n\n[.footer: f]\n\n---\n# A\n## B\n---\n\n---\n![left](/l.png)\n\nx\n\n---\n> q\n\n^ n"));
    const auto& s = d->slides();
    // The footer does not count against this, although the slide has one.
    EXPECT_TRUE(s[0]->hasOnlyBackgroundElements());
    EXPECT_TRUE(s[0]->hasBackgroundImages());
    EXPECT_TRUE(s[0]->hasFooter());
    // A slide with nothing in its foreground does not pass as having only headers. The empty slide
    // at index 2 is checked for the same.
    EXPECT_FALSE(s[0]->foregroundHasOnlyHeaders());
    EXPECT_TRUE(s[1]->foregroundHasOnlyHeaders());
    EXPECT_FALSE(s[1]->hasScalableElement());
    EXPECT_FALSE(s[2]->foregroundHasOnlyHeaders());
    EXPECT_TRUE(s[3]->hasLeftImage());
    // One picture on either side is enough for a split; the right side stays empty here.
    EXPECT_TRUE(s[3]->hasSplitImage());
    EXPECT_FALSE(s[3]->hasRightImage());
    EXPECT_TRUE(s[4]->foregroundHasOnlyQuote());
    EXPECT_TRUE(s[4]->hasPresenterNotes());
    // One slide with notes is enough for the deck to have them.
    EXPECT_TRUE(d->hasPresenterNotes());
}

TEST(Deck, FindsSlidesByPositionAndAnchor)
{
    const QString text = QStringLiteral("A\n\n---\n\nB <a id=\"here\"></a>\n");
    const auto d = deck(text);
    EXPECT_EQ(d->indexOfSlideForCharacterPosition(0), 0u);
    // The first slide covers positions 0 to 2, so 4 lies in the second, which starts at its rule.
    EXPECT_EQ(d->indexOfSlideForCharacterPosition(4), 1u);
    // The position right after the last character belongs to no slide, so a cursor at the end of
    // the text finds none.
    EXPECT_EQ(d->indexOfSlideForCharacterPosition(std::uint64_t(text.size())), std::nullopt);
    // The slide before a leading rule has the range 0, 0 and holds no position, so position 0
    // leads to the slide after the rule.
    EXPECT_EQ(deck(QStringLiteral("---\nA"))->indexOfSlideForCharacterPosition(0), 1u);
    EXPECT_EQ(d->indexOfSlideWithAnchor(QStringLiteral("here")), 1u);
    EXPECT_EQ(d->indexOfSlideWithAnchor(QStringLiteral("there")), std::nullopt);
    // A name used twice leads to its first slide; anchors inside a list count.
    const auto twice = deck(QStringLiteral("A\n\n---\n\n- item <a id=\"x\"></a>\n\n---\n\nC <a id=\"x\"></a> <a id=\"y\"></a>\n"));
    EXPECT_EQ(twice->indexOfSlideWithAnchor(QStringLiteral("x")), 1u);
    EXPECT_EQ(twice->indexOfSlideWithAnchor(QStringLiteral("y")), 2u);
    EXPECT_EQ(twice->slides()[2]->anchorNames(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    // An index one past the end gives a null slide and not an error.
    EXPECT_FALSE(d->slideAtIndex(2));
    EXPECT_EQ(d->indexOfSlide(d->slides()[1].get()), 1u);
    const auto& children = d->slides()[1]->children();
    // The last element has no successor, so the result is empty.
    EXPECT_FALSE(d->slides()[1]->elementAfterElement(children.back().get()));
}

TEST(Deck, PermissionUrlsAreAssetsThenLinks)
{
    const auto d = deck(QStringLiteral("![](pic.png)\n\n[doc](file:///talk/notes.pdf) $$x$$\n\n---\nB"));
    const auto urls = d->permissionRequiringURLsPerSlide();
    ASSERT_EQ(urls.size(), 2u);
    // Three entries: the picture, the formula and the link. A formula counts here because it is an
    // asset with a URL of its own.
    ASSERT_EQ(urls[0].size(), 3u);
    EXPECT_EQ(urls[0][0], QUrl::fromLocalFile("/talk/pic.png"));
    EXPECT_EQ(urls[0][2], QUrl("file:///talk/notes.pdf"));
    // A slide that needs nothing still has its entry, so positions in the outer list match slide
    // indexes.
    EXPECT_TRUE(urls[1].empty());
}

TEST(DeckParser, AcceptsTheProgramsKeysAndTags)
{
    // Two parsers that differ in the answer of their provider alone, to show which keys depend on
    // it.
    SlideDeckParser on(std::make_shared<DefaultConfigurationKeysProvider>([] { return true; }));
    SlideDeckParser off(std::make_shared<DefaultConfigurationKeysProvider>([] { return false; }));
    EXPECT_TRUE(on.shouldParseMetadataWithKey("SlideNumbers"));
    EXPECT_TRUE(on.shouldParseMetadataWithKey("Theme"));
    EXPECT_TRUE(on.shouldParseMetadataWithKey("footer"));
    EXPECT_FALSE(on.shouldParseMetadataWithKey("author"));
    EXPECT_TRUE(on.shouldParseMetadataWithKey("background-color"));
    // With overrides off, the colour keys are turned away both as metadata and as commands.
    EXPECT_FALSE(off.shouldParseMetadataWithKey("background-color"));
    EXPECT_FALSE(off.shouldParseCommandWithKey("text-color", "red"));
    EXPECT_TRUE(on.shouldParseCommandWithKey("build-lists"));
    EXPECT_TRUE(on.shouldParseCommandWithKey("build-lists", "true"));
    // A key without a value is not the same as a key with an empty one: slidenumbers is accepted
    // in the second form only, while build-lists passes without a value as well.
    EXPECT_FALSE(on.shouldParseCommandWithKey("slidenumbers"));
    EXPECT_TRUE(on.shouldParseCommandWithKey("slidenumbers", ""));
    // The theme is a matter of the header, so it is accepted as metadata but not as a command.
    EXPECT_FALSE(on.shouldParseCommandWithKey("theme", "x"));
    // The footer is the command here whose value is Markdown; its key matches in any case. A
    // switch such as slidenumbers keeps its value as it is.
    EXPECT_TRUE(on.shouldTransformCommandValueToMarkdownWithKey("Footer", "x"));
    EXPECT_FALSE(on.shouldTransformCommandValueToMarkdownWithKey("slidenumbers", "x"));
    for (const char* tag : {"sub", "sup", "br", "a"})
        EXPECT_TRUE(on.shouldIncludeTagWithName(tag)) << tag;
    // Tag names are matched with their case, unlike the keys above.
    EXPECT_FALSE(on.shouldIncludeTagWithName("BR"));
    EXPECT_FALSE(on.shouldIncludeTagWithName("span"));
    EXPECT_FALSE(on.shouldParseContentOfTagWithName("a"));
}

// Slides are kept whole for as long as a deck is shown or exported, so they
// keep their lists without spare room and make the equality list when asked.
TEST(Deck, SlidesFromEqualTextAreEqualAndKeepNoSpareRoom)
{
    // The first slide puts something into each kind of list a slide keeps: background, header,
    // body, notes and footnotes. The second adds a table, whose rows and cells give nested child
    // lists to check.
    const QString text = QStringLiteral("![](/bg.png)\n\n# A\n\ntext\n\n- a\n- b\n\n![inline](/i.png)\n\n^ note\n\n"
                                        "word[^1]\n\n[^1]: the note\n\n---\n\n# B\n\n| a | b | c |\n|---|---|---|\n"
                                        "| 1 | 2 | 3 |\n| 4 | 5 | 6 |\n| 7 | 8 | 9 |\n");
    // The text is parsed twice, so the two decks hold separate objects and can be equal by content
    // only.
    const auto first = deck(text);
    const auto second = deck(text);
    ASSERT_EQ(first->slides().size(), 2u);
    for (std::size_t i = 0; i < first->slides().size(); ++i) {
        SCOPED_TRACE(i);
        const Slide& a = *first->slides()[i];
        const Slide& b = *second->slides()[i];
        EXPECT_TRUE(a == b);
        EXPECT_EQ(a.hash(), b.hash());
        EXPECT_EQ(a.hash(), a.copy()->hash());
        EXPECT_TRUE(*a.copy() == a);
        // Foreground elements, then background ones.
        SlideElements expected = a.foregroundElements();
        // The order is part of the check, since the lists are compared element by element.
        expected.insert(expected.end(), a.backgroundElements().begin(), a.backgroundElements().end());
        EXPECT_EQ(a.equalityChildren(), expected);
        // Equal capacity and size means no room is left over from growing the list. Pointers are
        // used so that the slide's own lists are measured; a copied vector would have a capacity
        // of its own.
        for (const SlideElements* list : {&a.children(), &a.presenterNoteElements(), &a.foregroundElements(),
                                          &a.headerElements(), &a.bodyElements(), &a.backgroundElements(), &a.footnotes()})
            EXPECT_EQ(list->capacity(), list->size());
        const auto keepsNoSpareRoom = [](const SlideElementPtr& element) {
            // An element may have no child list at all, so its presence is tested before it is
            // measured.
            if (element->children()) {
                EXPECT_EQ(element->children()->capacity(), element->children()->size()) << element->description().toStdString();
            }
        };
        for (const auto& child : a.children()) {
            keepsNoSpareRoom(child);
            // The walk takes the check down to nested lists, such as the cells of table rows. The
            // bool reference is left untouched, so the walk is not stopped early.
            child->deepEnumerateObjectsUsingBlock([&](const SlideElementPtr& element, bool&) { keepsNoSpareRoom(element); });
        }
    }
    EXPECT_FALSE(*first->slides()[0] == *first->slides()[1]);
    // A background picture that moves to the foreground makes another slide.
    const auto moved = deck(QStringLiteral("![inline](/bg.png)\n\n# A"));
    const auto kept = deck(QStringLiteral("![](/bg.png)\n\n# A"));
    EXPECT_FALSE(*moved->slides()[0] == *kept->slides()[0]);
    // Where the background picture stands in the text makes no difference, because equality takes
    // the foreground first and the background after it.
    EXPECT_TRUE(*kept->slides()[0] == *deck(QStringLiteral("# A\n\n![](/bg.png)"))->slides()[0]);
}

TEST(Deck, SlidesWithEqualOptionsShareThem)
{
    const auto d = deck(QStringLiteral("footer: f\nslidenumbers: true\n\nA\n\n---\n\nB\n\n---\n\n[.hide-footer]\nC\n\n---\n\nD\n\n---\n\nE"));
    const auto& s = d->slides();
    ASSERT_EQ(s.size(), 5u);
    // Addresses are compared here, not values: both slides must refer to the same options object.
    EXPECT_EQ(&s[0]->options(), &s[1]->options());
    EXPECT_NE(&s[1]->options(), &s[2]->options());
    // Hiding the footer leaves the options without footer elements, which is what sets this
    // slide's options apart from its neighbours'.
    EXPECT_FALSE(s[2]->options().footerElements());
    EXPECT_EQ(&s[3]->options(), &s[4]->options());
    // Skips slide 2. The slides after it are only required to have options equal to those of slide
    // 0, while slides 3 and 4 have to share one object between them.
    for (std::size_t i : {0, 1, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(s[i]->options() == s[0]->options());
        EXPECT_TRUE(s[i]->options().displaySlideNumber());
        ASSERT_TRUE(s[i]->options().footerElements());
        EXPECT_TRUE(s[i]->hasFooter());
    }
    // Each slide still numbers itself.
    EXPECT_EQ(s[1]->children().back()->content(), QStringLiteral("2"));
    EXPECT_EQ(s[4]->children().back()->content(), QStringLiteral("5"));
}

// A large deck's Markdown tree is not held beside all its slides: each
// slide's elements are let go once it is made, the separating rule with
// them, while the slides after it are still to be made.
TEST(Deck, EachSlidesMarkdownElementsAreLetGoOnceItIsMade)
{
    SlideDeckParser parser(std::make_shared<DefaultConfigurationKeysProvider>([] { return true; }), MarkdownExtensionSwitches{});
    const QString text = QStringLiteral("# A\n\none\n\n---\n\n![](b.png)\n\n---\n\nC");
    MarkdownElementList elements = parser.parseMarkdownString(text, base);
    // Weak pointers let the test watch the elements without keeping them alive itself.
    std::vector<std::weak_ptr<const MarkdownElement>> watched(elements.begin(), elements.end());
    // A header, a paragraph, a rule, the picture's paragraph, a rule and the last paragraph.
    ASSERT_EQ(watched.size(), 6u);
    // Index of the last element of each slide, its rule included.
    const std::size_t lastOfSlide[] = {2, 4, 5};

    std::size_t slide = 0;
    // The list is moved in, because a copy left in the test would hold on to the elements and none
    // of them would expire.
    SlideDeckFactory::forEachSlideOfElements(std::move(elements), std::uint64_t(text.size()), nullptr,
                                             [&](const MarkdownElementList& slideElements, SlideMetadata metadata, SlideRange) {
                                                 SCOPED_TRACE(slide);
                                                 EXPECT_EQ(metadata.number, std::int64_t(slide + 1));
                                                 // The total is already right at the first call, so
                                                 // the slides are counted before any of them is made.
                                                 EXPECT_EQ(metadata.count, 3);
                                                 EXPECT_FALSE(slideElements.empty());
                                                 for (std::size_t i = 0; i < watched.size(); ++i) {
                                                     // While slide 1 is being made, elements 0 to 2 must
                                                     // be gone and 3 to 5 still there. The test for slide
                                                     // > 0 comes first because the index would wrap
                                                     // around on the first slide.
                                                     const bool madeBefore = slide > 0 && i <= lastOfSlide[slide - 1];
                                                     EXPECT_EQ(watched[i].expired(), madeBefore) << "element " << i;
                                                 }
                                                 ++slide;
                                             });
    // The checks inside the callback prove nothing if it is not called, so the number of calls is
    // checked too.
    EXPECT_EQ(slide, 3u);
    // After the call the elements of the last slide have to be gone as well.
    for (const auto& element : watched)
        EXPECT_TRUE(element.expired());
}
