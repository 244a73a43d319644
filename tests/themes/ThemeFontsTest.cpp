// The faces that styled text of the built-in themes resolves to: which face,
// weight and traits a theme's elements get, and that the face named for a
// character can draw it.
#include "BuiltInRegistryTestSupport.h"
#include "BuiltinThemeTestSupport.h"
#include "CustomThemeFromText.h"
#include "model/SlideDisplayMode.h"

#include "foundation/Services.h"
#include "themes/StylesheetRenderingContext.h"
#include "themes/builtin/CalibreTheme.h"
#include "themes/builtin/FiraTheme.h"
#include "themes/builtin/LibreTheme.h"
#include "themes/builtin/NextTheme.h"
#include "themes/builtin/ScherzkeksTheme.h"
#include "themes/builtin/TitilliumTheme.h"
#include "themes/builtin/WorkTheme.h"
#include "themes/builtin/ZurichTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace sm;
using namespace sm::test;

namespace {

FontManager& fonts() { return Services::current().fontManager(); }

// The styled strings of every element of every slide, as the theme (already
// bound to a scheme) sets them.
std::vector<AttributedString> styledElements(const Theme::Ptr& theme, const QString& markdown)
{
    const SlideDeckPtr deck = deckOfMarkdown(markdown);
    theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
    std::vector<AttributedString> strings;
    for (const SlidePtr& slide : deck->slides()) {
        const auto context = StylesheetRenderingContext::contextWithStylesheet(theme->stylesheetForSlide(slide.get()), std::nullopt, std::nullopt);
        for (const SlideElementPtr& element : slide->children()) {
            if (auto string = element->attributedStringWithContext(*context, nullptr, SlideDisplayMode::Thumbnail))
                strings.push_back(std::move(*string));
        }
    }
    return strings;
}

// The attributes of the first run whose text contains the needle.
std::optional<TextAttributes> attributesOfText(const std::vector<AttributedString>& strings, const QString& needle)
{
    for (const AttributedString& string : strings) {
        const qsizetype at = string.string().indexOf(needle);
        if (at >= 0)
            return string.attributesAt(at);
    }
    return std::nullopt;
}

template <class T>
Theme::Ptr themeOf() { return Theme::make<T>(T().variants().at(0)); }

} // namespace

// The faces, weights and traits of the cases where resolving fonts went
// wrong: bold by weight, weights the style sets, faces a family lacks,
// names shared by two families.
TEST(ThemeFonts, ElementsResolveToTheFacesTheirStylesAskFor)
{
    const struct {
        const char* what;
        std::function<Theme::Ptr()> theme;
        const char* markdown;
        const char* text;
        const char* family; // as the font manager reports it
        const char* face;
        int weight;
        bool bold, italic;
    } cases[] = {
        {"Next body text is regular", themeOf<NextTheme>, "Body words", "Body", "Avenir Next", "AvenirNext-Regular", 5, false, false},
        {"Scherzkeks quote alone", themeOf<ScherzkeksTheme>, "> Quoted words", "Quoted", "Amatic", "Amatic-Bold", 9, true, false},
        {"Fira author of a quote alone", themeOf<FiraTheme>, "> Quoted words\n-- The Author", "The Author", "Fira Sans", "FiraSans-LightItalic", 3,
         false, true},
        {"Libre quote, its italic synthesised", themeOf<LibreTheme>, "> Quoted words\n\nText", "Quoted", "Libre Baskerville",
         "LibreBaskerville-Bold", 9, true, true},
        {"Calibre body", themeOf<CalibreTheme>, "Plain and **strong**", "Plain", "Calibre Light", "Calibre-Light", 3, false, false},
        {"Calibre strong is heavier than its body", themeOf<CalibreTheme>, "Plain and **strong**", "strong", "Calibre Light", "Calibre-Bold", 9,
         true, false},
        {"Work headers in Work Sans Black, the heavy face of Work Sans", themeOf<WorkTheme>, "# Heading\n\nText", "Heading", "Work Sans",
         "WorkSans-Black", 11, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto attributes = attributesOfText(styledElements(c.theme(), QString::fromUtf8(c.markdown)), QString::fromUtf8(c.text));
        ASSERT_TRUE(attributes && attributes->font);
        const FontDescriptor& font = *attributes->font;
        EXPECT_EQ(fonts().familyNameOfFont(font), QString::fromLatin1(c.family));
        EXPECT_EQ(font.faceName, QString::fromLatin1(c.face));
        EXPECT_EQ(fonts().weightOfFont(font), c.weight);
        EXPECT_EQ(font.isBold(), c.bold);
        EXPECT_EQ(font.isItalic(), c.italic);
        // What Qt is asked for: the face's file, slanted where the face
        // has no italic.
        EXPECT_EQ(fonts().qFont(font).italic(), c.italic);
    }
}

namespace {

Theme::Ptr customTheme(const char* stylesheet)
{
    const QString source = QStringLiteral("colorScheme { name = \"Test\", backgroundColor = #FFFFFF, textColor = #000000 }\n"
                                          "stylesheet { %1 }")
                               .arg(QString::fromUtf8(stylesheet));
    return customThemeFromText(source, QStringLiteral("Test"));
}

} // namespace

// A removed trait, both ways. A style that sets no weight of its own takes
// the trait away: bold text made not bold is set at the regular weight. A
// style that sets a weight (even one that does not apply to the text, as a
// paragraph style inside a quote) leaves the choice to the weight, and the
// removed trait forbids no face.
TEST(ThemeFonts, RemovedTraitsTakeTheTraitAwayUnlessTheStyleSetsAWeight)
{
    const char* const boldHeaders = "header1 = { family = \"Lato\", size = 60, style = bold }, paragraph = { family = \"Lato\", size = 30 }";
    const struct {
        const char* what;
        std::function<Theme::Ptr()> theme;
        const char* markdown;
        const char* text;
        const char* face;
        int weight;
    } cases[] = {
        // No weight of its own: the bold goes.
        {"Scherzkeks strong in an Amatic header", themeOf<ScherzkeksTheme>, "# A **loud** header\n\nText", "loud", "Amatic-Regular", 5},
        {"Scherzkeks strong in semibold text stays semibold", themeOf<ScherzkeksTheme>, "Some **strong** text", "strong",
         "SourceSansPro-Semibold", 8},
        {"custom strong that removes bold, in a bold header",
         [&] { return customTheme((std::string(boldHeaders) + ", strong = { removeStyle = bold }").c_str()); }, "# A **plain** header",
         "plain", "Lato-Regular", 5},
        {"custom strong that adds and removes bold, in a bold header",
         [&] { return customTheme((std::string(boldHeaders) + ", strong = { style = bold, removeStyle = bold }").c_str()); },
         "# A **plain** header", "plain", "Lato-Regular", 5},
        // A weight of its own chooses the face.
        {"Scherzkeks quote: the paragraph's weight does not apply, the quote's weight 9 stays", themeOf<ScherzkeksTheme>,
         "> Quoted words", "Quoted", "Amatic-Bold", 9},
        {"Work emphasis in a header: weight 5 without bold", themeOf<WorkTheme>, "# A *soft* header\n\nText", "soft", "WorkSans-Regular", 5},
        {"Work quote author: weight 5, upright", themeOf<WorkTheme>, "> Quoted words\n-- The Author\n\nText", "The Author",
         "WorkSans-Regular", 5},
        {"Next strong in heavy text: weight 3", themeOf<NextTheme>, "# A **loud** header\n\nText", "loud", "AvenirNext-Light", 3},
        {"Titillium emphasis in heavy text: regular italic", themeOf<TitilliumTheme>, "# A *soft* header\n\nText", "soft",
         "Titillium-RegularItalic", 5},
        {"Zurich inline code in a bold header: regular", themeOf<ZurichTheme>, "# Header with `code` inside\n\nText", "code",
         "SourceCodePro-Regular", 5},
        {"custom strong that removes bold and sets weight 9, in a bold header",
         [&] { return customTheme((std::string(boldHeaders) + ", strong = { removeStyle = bold, weight = 9 }").c_str()); },
         "# A **heavy** header", "heavy", "Lato-Bold", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto attributes = attributesOfText(styledElements(c.theme(), QString::fromUtf8(c.markdown)), QString::fromUtf8(c.text));
        ASSERT_TRUE(attributes && attributes->font);
        EXPECT_EQ(attributes->font->faceName.toStdString(), c.face);
        EXPECT_EQ(fonts().weightOfFont(*attributes->font), c.weight);
        EXPECT_EQ(fonts().qFont(*attributes->font).bold(), c.weight >= 9);
    }
}

// Lines under text drawn in a regular face take the regular widths.
TEST(ThemeFonts, NextLinksInBodyTextHaveTheRegularLineWidths)
{
    const auto strings = styledElements(themeOf<NextTheme>(), QStringLiteral("A [link](https://example.org) and ~~struck~~ words"));
    const auto link = attributesOfText(strings, QStringLiteral("link"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->underlineWidth, 3.0);
    EXPECT_EQ(link->underlineOffset, 3.0);
    const auto struck = attributesOfText(strings, QStringLiteral("struck"));
    ASSERT_TRUE(struck);
    EXPECT_EQ(struck->strikethroughWidth, 3.0);
}

namespace {

// A deck that makes a theme add everything it adds: bullets at three depths,
// ten numbered items, quotes with authors alone and among text, headers,
// footnotes, footers and slide numbers, strong and emphasised text.
const char* const kEverythingDeck = R"(footer: The footer of the talk
slidenumbers: true

# Header one
## Header two
### Header three
#### Header four

---

# Lists

- first
    - second
        - third
- back

1. one
2. two
3. three
4. four
5. five
6. six
7. seven
8. eight
9. nine
10. ten

---

> A quote alone
-- Its Author

---

# A quote among text

> Quoted words
-- Someone

Some **strong** and *emphasised* text with a note[^1] and `code`.

[^1]: The footnote.

---

# Scripts

ŁÓDŹ łódź őű čšž ĞİŞ Жук съешь ещё λόγος ΑΒΓ
)";

// The upstream subsets of a merged face: the @fontsource files of its
// package, weight and style. None for a face that was not merged.
const std::vector<QRawFont>& upstreamSubsets(const FontFace& face)
{
    static std::map<QString, std::vector<QRawFont>> cache;
    auto [it, added] = cache.try_emplace(face.filePath);
    if (!added)
        return it->second;
    static const QRegularExpression merged(QStringLiteral("^([a-z0-9-]+)-([0-9]+-(normal|italic))\\.ttf$"));
    const auto match = merged.match(QFileInfo(face.filePath).fileName());
    if (!match.hasMatch())
        return it->second;
    const QDir files(QStringLiteral(SLIDEMILL_SOURCE_DIR "/third_party/node_modules/@fontsource/%1/files").arg(match.captured(1)));
    for (const QString& name : files.entryList({match.captured(1) + QStringLiteral("-*-") + match.captured(2) + QStringLiteral(".woff2")}))
        it->second.emplace_back(files.filePath(name), 12.0);
    return it->second;
}

// The font file, read once.
const QRawFont& rawFontAt(const QString& path)
{
    static std::map<QString, QRawFont> cache;
    auto [it, added] = cache.try_emplace(path);
    if (added)
        it->second = QRawFont(path, 12.0);
    return it->second;
}

bool upstreamHasCharacter(const FontFace& face, char32_t character)
{
    const auto& subsets = upstreamSubsets(face);
    return std::any_of(subsets.begin(), subsets.end(), [&](const QRawFont& raw) { return raw.supportsCharacter(uint(character)); });
}

} // namespace

// Every character that a theme sets is drawn by the face the index names for
// it: the run's own face wherever its family has the character upstream (in
// any of its subsets: latin-ext, cyrillic, greek, ...), else the symbol face.
TEST(ThemeFonts, EveryCharacterIsCoveredByTheFaceNamedForIt)
{
    const auto registry = builtInThemeRegistry(/*calibreEnabled*/ true);
    const BundledFontIndex& index = fonts().index();
    for (const Theme::Ptr& theme : registry->themes()) {
        for (const ThemeVariant::Ptr& variant : theme->variants()) {
            SCOPED_TRACE(theme->name().toStdString() + " " + variant->name.value_or(QString()).toStdString());
            for (const AttributedString& string : styledElements(theme->themeWithVariant(variant), QString::fromUtf8(kEverythingDeck))) {
                for (const AttributedString::Run& run : string.runs()) {
                    if (!run.attributes().font)
                        continue;
                    const FontFace* face = fonts().faceForDescriptor(*run.attributes().font);
                    ASSERT_TRUE(face) << run.attributes().font->family.toStdString();
                    const QString text = string.string().mid(run.range.location, run.range.length);
                    for (const char32_t character : text.toUcs4()) {
                        if (QChar::isSpace(character) || QChar::category(character) == QChar::Other_Control)
                            continue;
                        const FontFace& drawing = upstreamHasCharacter(*face, character) ? *face : index.faceDrawing(*face, character);
                        EXPECT_TRUE(rawFontAt(drawing.filePath).supportsCharacter(uint(character)))
                            << face->faceName.toStdString() << " names " << drawing.faceName.toStdString() << " for U+" << std::hex
                            << quint32(character) << " in \"" << text.toStdString() << "\"";
                    }
                }
            }
        }
    }
}
