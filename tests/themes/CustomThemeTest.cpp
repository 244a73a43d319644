/*
 * Builds custom themes from script text and checks the stylesheets they give for small slides. The
 * source is parsed into a stylesheet and a colour scheme object, and the definitions are evaluated
 * when a sheet is made for a slide, so slide facts and scheme colours can enter the values. Values
 * that cannot be stored are logged during that step and leave a default or nothing behind. Tests
 * that read the log therefore open their LogCapture before they make the sheet.
 */
#include "CustomThemeTestSupport.h"
#include "StubTheme.h"

#include "foundation/Services.h"
#include "themes/BlurFilter.h"
#include "themes/FontManager.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QFile>

using namespace sm;
using namespace sm::test;

namespace {

// The start of the log line for a value that was refused. The key follows in quotes, and the tests
// filter on both, since one sheet can log several keys.
const QString kCouldNotSet = QStringLiteral("Couldn't set value: ");

// Neither a header nor a quote, so slide.onlyHeader and slide.onlyQuote are both false for it.
SlidePtr plainSlide() { return slideWith({paragraphOf(QStringLiteral("text"))}); }

// The theme is local to this function, so callers hold the sheet alone. The default slide is made
// afresh on each call and is not shared between sheets.
std::shared_ptr<const CustomStylesheet> stylesheetOf(const QString& source, const SlidePtr& slide = plainSlide())
{
    const auto theme = customThemeFromSource(source);
    return customStylesheetFor(*theme, slide);
}

} // namespace

TEST(CustomStylesheet, MissingDefinitionsClearStylesButIndentsKeepTheBaseValue)
{
    LogCapture log;
    const auto sheet = stylesheetOf(QStringLiteral("stylesheet { paragraph = { size = 30 } }"));
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->header1());
    EXPECT_FALSE(sheet->backgroundColor());
    EXPECT_FALSE(sheet->unorderedListBullet());
    ASSERT_TRUE(sheet->paragraph());

    // A sheet with no definitions at all, which shows the defaults. It is made before the log is
    // read, so its own refused paddings are in there too and each padding key is expected twice.
    const auto base = AbstractStylesheet::make<CustomStylesheet>(nullptr, plainSlide(), AspectRatio::Ratio16x9, nullptr);
    EXPECT_EQ(sheet->leadingIndentForOrderedList(), base->leadingIndentForOrderedList());
    const QStringList lines = log.linesStartingWith(kCouldNotSet);
    EXPECT_TRUE(lines.filter(QStringLiteral("\"leadingIndentForOrderedList\"")).size() >= 1) << lines.join('\n').toStdString();
    // Nothing cannot be stored as a padding either; they keep the defaults.
    for (const char* key : {"leftPadding", "rightPadding", "topPadding", "scaleToFitBottomPadding"})
        EXPECT_EQ(lines.filter(QStringLiteral("\"%1\"").arg(QLatin1String(key))).size(), 2) << key; // this sheet and the base
    // All four sides fall back together here, as none of the padding keys is defined.
    EXPECT_EQ(sheet->contentInsets(), CustomStylesheet::DefaultContentInsets);
}

// The paddings are the content insets (the side ones the footer's too),
// and the top and bottom ones the distances the stacking rules keep from
// the slide's top and from the footer.
TEST(CustomStylesheet, PaddingsSetTheInsetsAndTheStackingKeepsThem)
{
    LogCapture log;
    // A length may be a plain number, an expression or a string with a unit: 2 * 20 gives 40 and
    // "30pt" gives 30.
    const auto sheet = stylesheetOf(QStringLiteral("stylesheet { paragraph = { size = 30 }, leftPadding = 100, rightPadding = 60,"
                                                   " topPadding = 2 * 20, scaleToFitBottomPadding = \"30pt\" }"));
    ASSERT_TRUE(sheet);
    // The order is top, left, bottom, right, so topPadding comes first and scaleToFitBottomPadding
    // third.
    EXPECT_EQ(sheet->contentInsets(), (EdgeInsets{40, 100, 30, 60}));
    EXPECT_EQ(sheet->footerInsets().left, 100);
    EXPECT_EQ(sheet->footerInsets().right, 60);
    for (const char* key : {"leftPadding", "rightPadding", "topPadding", "scaleToFitBottomPadding"})
        EXPECT_TRUE(log.lines().filter(QLatin1String(key)).isEmpty()) << key;

    // A colour is no length, so the left inset keeps its default. The same log is still open, and
    // the count of one holds only because the first sheet's leftPadding was accepted without a
    // line.
    const auto wrong = stylesheetOf(QStringLiteral("stylesheet { leftPadding = #FF0000 }"));
    EXPECT_EQ(wrong->contentInsets().left, CustomStylesheet::DefaultContentInsets.left);
    EXPECT_EQ(log.linesStartingWith(kCouldNotSet).filter(QStringLiteral("\"leftPadding\"")).size(), 1);

    // The first element's cap height at the top padding, footnotes and
    // footer at the bottom ones.
    ASSERT_TRUE(sheet->layoutDescriptors());
    // Both start as false so that a rule missing from the list fails the test just as a wrong
    // distance does.
    bool top = false, footnotes = false;
    for (const SlideLayoutDescriptor::Ptr& rule : *sheet->layoutDescriptors()) {
        // The top distance is stored negated, -40 for a padding of 40, while the footnote distance
        // below keeps its sign.
        if (rule->type1 == ElementMask::container && rule->type2 == ElementMask::headersAndBlocks)
            top = rule->constant == -40;
        if (rule->type1 == ElementMask::container && rule->type2 == ElementMask::footnote)
            footnotes = rule->constant == 30;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(footnotes);
    // The footer at the left and the slide number at the right of one line,
    // in the paragraph's size unless given their own.
    ASSERT_TRUE(sheet->footer() && sheet->slideNumber() && sheet->footnote());
    EXPECT_EQ(sheet->footer()->alignment, 0u);
    EXPECT_EQ(sheet->slideNumber()->alignment, 1u);
    // No footnote style is defined in the source, so this size is derived: smaller than the
    // paragraph's 30.
    EXPECT_LT(sheet->footnote()->size, sheet->paragraph()->size);
}

TEST(CustomStylesheet, DictionariesAndUpdateMakeTextStyles)
{
    // One source for the forms a value can take: dictionaries, a name that refers to another
    // definition, arithmetic, named constants such as center and bold, and lengths with a unit.
    const auto sheet = stylesheetOf(QStringLiteral(
        "stylesheet {\n"
        "  header1 = { family = \"Lato\", size = 80, color = #112233, alignment = center },\n"
        "  header2 = update(header1, { size = 40 }),\n"
        "  paragraph = { size = 30, colour = #FF0000 },\n"
        "  strong = { style = bold },\n"
        "  emphasis = { removeStyle = italic },\n"
        "  code = { size = 2 * 14, context = \"code\" },\n"
        "  leadingIndentForOrderedList = \"12.5pt\",\n"
        "  leadingIndentForUnorderedList = 30,\n"
        "  unorderedListBullet = \"-\",\n"
        "  quoteAuthorPrefix = \"~ \"\n"
        "}"));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->header1() && sheet->header2() && sheet->paragraph() && sheet->strong() && sheet->emphasis());

    // update copies the first dictionary and replaces just the keys the second one holds. Family,
    // colour and alignment carry over from header1 and the size goes from 80 to 40; comparing
    // whole styles catches any other field that changes.
    TextStyle expectedHeader2 = *sheet->header1();
    expectedHeader2.size = 40;
    EXPECT_EQ(*sheet->header2(), expectedHeader2);
    // The constant center is stored as 2, next to 0 for left and 1 for right.
    EXPECT_EQ(sheet->header1()->alignment, 2u);
    EXPECT_EQ(sheet->header1()->family, QStringLiteral("Lato"));

    EXPECT_EQ(sheet->paragraph()->size, 30.0);
    EXPECT_FALSE(sheet->paragraph()->color) << "\"colour\" is not a key";
    // Traits are bits: italic is 1 and bold is 2. The key style sets bits, while removeStyle fills
    // a separate field with the bits to take away from the surrounding text.
    EXPECT_EQ(sheet->strong()->fontTrait, 2u);
    EXPECT_EQ(sheet->emphasis()->removeFontTrait, 1u);
    EXPECT_EQ(sheet->code()->size, 28.0);
    EXPECT_EQ(sheet->code()->context, TextContext(QStringLiteral("code")));
    EXPECT_EQ(sheet->leadingIndentForOrderedList(), 12.5);
    EXPECT_EQ(sheet->leadingIndentForUnorderedList(), 30.0);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("-"));
    EXPECT_EQ(sheet->quoteAuthorPrefix(), QStringLiteral("~ "));
}

TEST(CustomStylesheet, CenterVerticalReadsSlideFacts)
{
    const auto headersOnly = slideWith({headerOf(QStringLiteral("a"))});
    const auto quoteOnly = slideWith({SlideElement::quoteWithChildren({paragraphOf(QStringLiteral("q"))})});
    const auto mixed = slideWith({headerOf(QStringLiteral("a")), paragraphOf(QStringLiteral("b"))});
    // The second row has no centerVertical and shows the default: a lone quote is centred, headers
    // alone are not. A string such as "yes" counts as true for all three slides. A value without a
    // truth value, or a call that cannot be evaluated, gives false even for the lone quote, so it
    // does not fall back to that default.
    const struct {
        const char* source;
        bool headers, quote, mixed;
    } rows[] = {
        {"stylesheet { centerVertical = if(slide.onlyHeader, true, false) }", true, false, false},
        {"stylesheet { paragraph = { size = 1 } }", false, true, false},
        {"stylesheet { centerVertical = slide.onlyQuote }", false, true, false},
        {"stylesheet { centerVertical = \"yes\" }", true, true, true},
        {"stylesheet { centerVertical = #FFFFFF }", false, false, false}, // no truth value
        {"stylesheet { centerVertical = if(slide.onlyHeader) }", false, false, false}, // too few arguments
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        // One theme serves all three slides. The condition is evaluated anew for each sheet, so
        // the same definition can give different answers.
        const auto theme = customThemeFromSource(QString::fromUtf8(row.source));
        EXPECT_EQ(customStylesheetFor(*theme, headersOnly)->centerForegroundViews(), row.headers);
        EXPECT_EQ(customStylesheetFor(*theme, quoteOnly)->centerForegroundViews(), row.quote);
        EXPECT_EQ(customStylesheetFor(*theme, mixed)->centerForegroundViews(), row.mixed);
    }
}

TEST(CustomStylesheet, ColourSchemeIsReadThroughItsBridgeAndEvaluatedWithoutNames)
{
    // The stylesheet reaches the scheme through the name colorScheme, which offers colours but not
    // the scheme's name: unorderedListBullet therefore ends up empty although the scheme has one.
    const auto theme = customThemeFromSource(QStringLiteral(
        "colorScheme { name = \"Night\", backgroundColor = #102030, textColor = #FFFFFF, highlightColor = #FF8800,"
        "              codeColors = [#010101, #020202] }\n"
        "stylesheet { backgroundColor = colorScheme.backgroundColor, unorderedListBullet = colorScheme.name,"
        "             paragraph = { color = colorScheme.highlightColor } }"));
    const auto scheme = theme->customVariant();
    EXPECT_EQ(scheme->name, QStringLiteral("Night"));
    // The swatch has no key of its own in the source; it shows the scheme's backgroundColor.
    EXPECT_EQ(scheme->swatchColor, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(scheme->textColor, QColor(Qt::white));
    EXPECT_EQ(scheme->codeColors, (ColorList{QColor(1, 1, 1), QColor(2, 2, 2)}));
    // Nothing in the scheme object sets these two, so they stay empty.
    EXPECT_FALSE(scheme->colors);
    EXPECT_FALSE(scheme->fonts);

    const auto sheet = customStylesheetFor(*theme, plainSlide());
    EXPECT_EQ(sheet->backgroundColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(sheet->unorderedListBullet()) << "«colorScheme.name» yields nothing";
    EXPECT_EQ(sheet->paragraph()->color, QColor(0xFF, 0x88, 0x00));

    // The scheme's own functions see no names at all.
    const auto constants = customThemeFromSource(QStringLiteral("colorScheme { name = bold } stylesheet { }"));
    // The same word works in a stylesheet, as in strong = { style = bold }. Inside a colorScheme
    // object it is not found, and the name stays empty.
    EXPECT_FALSE(constants->customVariant()->name);
}

TEST(CustomStylesheet, ImageFilterBlursUnderTheBackgroundAtHalfOpacity)
{
    const auto sheet = stylesheetOf(QStringLiteral("stylesheet { backgroundColor = #FFFFFF }"));
    const auto filter = std::dynamic_pointer_cast<const BlurFilter>(sheet->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->blurRadius, 10.0);
    // rgb() leaves the alpha out, so this compares the hue alone and the opacity is checked apart.
    EXPECT_EQ(filter->overlayColor.rgb(), QColor(Qt::white).rgb());
    // QColor holds alpha in whole steps, so half cannot be met exactly: 128 of 255, for example,
    // reads back as 0.502.
    EXPECT_NEAR(filter->overlayColor.alphaF(), 0.5, 0.01);
}

TEST(CustomStylesheet, LaterDefinitionWinsInTheEnvironmentButTheFirstIsEvaluated)
{
    const auto sheet = stylesheetOf(QStringLiteral(
        "stylesheet { header1 = { size = 10 }, header1 = { size = 20 }, header2 = header1 }"));
    // The key header1 takes the first definition, 10. header2 looks the name header1 up in the
    // environment, where the second definition has replaced the first, and so gets 20.
    EXPECT_EQ(sheet->header1()->size, 10.0);
    EXPECT_EQ(sheet->header2()->size, 20.0);
}

TEST(CustomTheme, EqualSourcesMakeEqualThemes)
{
    const QString source = QStringLiteral("colorScheme { name = \"A\" } stylesheet { header1 = { size = 10 } }");
    const auto a = customThemeFromSource(source, QStringLiteral("Mine"));
    // The same definitions with other spacing and line breaks. Equality rests on what was parsed,
    // not on the text, and equal themes must also hash alike to work as keys in a hash.
    const auto b = customThemeFromSource(QStringLiteral("colorScheme { name = \"A\" }\n\n  stylesheet {\n header1 = {size=10} }"),
                                         QStringLiteral("Mine"));
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->hash(), b->hash());
    // The identifier is the name in lower case.
    EXPECT_EQ(a->identifier(), QStringLiteral("mine"));

    const auto otherName = customThemeFromSource(source, QStringLiteral("Yours"));
    const auto otherSource = customThemeFromSource(QStringLiteral("stylesheet { header1 = { size = 11 } }"), QStringLiteral("Mine"));
    EXPECT_FALSE(*a == *otherName);
    EXPECT_FALSE(*a == *otherSource);
    // A bound copy keeps the definitions.
    const auto bound = std::dynamic_pointer_cast<CustomTheme>(a->themeWithVariant(nullptr));
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->stylesheet(), a->stylesheet());
    EXPECT_TRUE(a->description().contains(QStringLiteral("self.stylesheet=<StylesheetObject")));
}

// Every value a script hands over is checked for its kind: one that does
// not fit is logged and skipped, never converted by force.
TEST(CustomStylesheet, ValuesOfTheWrongKindAreLoggedAndSkipped)
{
    // The log names the innermost key at fault: a bad size in paragraph is logged as "size", and a
    // bad argument as "update", the function. Numbers have to fit as well: 1e300 * 1e300 overflows
    // to infinity, and 1e30 * 1e30 is finite but still refused as a weight. The rows also try 9 as
    // an alignment, -1 as a style and 2 as a shadow.
    const struct {
        const char* definition;
        const char* key; // named in the log line
    } rows[] = {
        {"header1 = 12", "header1"},
        {"header1 = \"big\"", "header1"},
        {"unorderedListBullet = #FF0000", "unorderedListBullet"},
        {"quoteAuthorPrefix = [1, 2]", "quoteAuthorPrefix"},
        {"backgroundColor = \"red\"", "backgroundColor"},
        {"backgroundColor = slide", "backgroundColor"},
        {"leadingIndentForOrderedList = #000000", "leadingIndentForOrderedList"},
        {"leadingIndentForOrderedList = 1e300 * 1e300", "leadingIndentForOrderedList"},
        {"paragraph = { size = \"big\" }", "size"},
        {"paragraph = { size = 1e300 * 1e300 }", "size"},
        {"paragraph = { family = 12 }", "family"},
        {"paragraph = { color = \"red\" }", "color"},
        {"paragraph = { alignment = 9 }", "alignment"},
        {"paragraph = { style = 0 - 1 }", "style"},
        {"paragraph = { style = 1e300 * 1e300 }", "style"},
        {"paragraph = { weight = 1e30 * 1e30 }", "weight"},
        {"paragraph = { shadow = 2 }", "shadow"},
        {"paragraph = update(3, { size = 2 })", "update"},
        {"paragraph = update({ context = \"c\" }, #FFFFFF)", "update"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.definition);
        // A fresh capture for each row, so that the count below is for this definition alone.
        LogCapture log;
        const auto sheet = stylesheetOf(QStringLiteral("stylesheet { %1 }").arg(QString::fromUtf8(row.definition)));
        ASSERT_TRUE(sheet);
        // A sheet this small also logs the indents and paddings it leaves out, so the lines are
        // narrowed to the row's key before counting.
        const QStringList lines = log.linesStartingWith(kCouldNotSet).filter(QStringLiteral("\"%1\"").arg(QLatin1String(row.key)));
        EXPECT_EQ(lines.size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_FALSE(sheet->header1());
        EXPECT_FALSE(sheet->backgroundColor());
        EXPECT_FALSE(sheet->unorderedListBullet());
        EXPECT_FALSE(sheet->quoteAuthorPrefix());
        // A bad key inside a dictionary costs only that key: the paragraph can still be a style,
        // but with every field checked here left unset. When there is no style at all, there is
        // nothing further to check.
        if (sheet->paragraph()) {
            EXPECT_TRUE(TextStyle::isUnset(sheet->paragraph()->size));
            EXPECT_FALSE(sheet->paragraph()->family);
            EXPECT_FALSE(sheet->paragraph()->color);
            EXPECT_EQ(sheet->paragraph()->alignment, TextStyle::NaturalAlignment);
            EXPECT_EQ(sheet->paragraph()->fontTrait, 0u);
            EXPECT_TRUE(TextStyle::isUnset(sheet->paragraph()->weight));
        }
    }
}

TEST(CustomStylesheet, RunawayDefinitionsGiveNothingAndFinish)
{
    // Each step of the chain doubles the work: unchecked it would run for
    // 2^40 steps, for each of the keys that names it.
    QString chain = QStringLiteral("stylesheet { header1 = { size = a0 }, paragraph = a0, leadingIndentForOrderedList = a0");
    // arg() replaces every occurrence of the lowest marker, so both %2 become i + 1. The first
    // step is a0 = a1 * a1 and the last a39 = a40 * a40. Each name is used twice by the one before
    // it, so a plain evaluation of a0 reads a40 2^40 times.
    for (int i = 0; i < 40; ++i)
        chain += QStringLiteral(", a%1 = a%2 * a%2").arg(i).arg(i + 1);
    // The chain ends in a constant, so it is finite and only its cost is the trouble, while
    // header3 refers to itself and has no end. header2 stands beside them to show that a stopped
    // key does not take the others down.
    chain += QStringLiteral(", a40 = 1, header2 = { size = 5 }, header3 = header3 }");

    QElapsedTimer timer;
    // The timer runs around the making of the sheet, because the definitions are evaluated there.
    timer.start();
    const auto sheet = stylesheetOf(chain);
    ASSERT_TRUE(sheet);
    // A loose limit that tells a stopped evaluation from an exponential one; it is no measure of
    // speed.
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_FALSE(sheet->header1()) << "a stopped evaluation gives nothing as a whole";
    EXPECT_FALSE(sheet->paragraph());
    EXPECT_FALSE(sheet->header3()) << "a definition that names itself";
    ASSERT_TRUE(sheet->header2()) << "other keys still evaluate";
    EXPECT_EQ(sheet->header2()->size, 5.0);
}

TEST(CustomTheme, SamplePackageEvaluates)
{
    // The directory macro has to expand to a string literal, as it is joined to the path at
    // compile time. The check inside the lambda is an EXPECT, since an ASSERT returns without a
    // value and would not compile in a function that returns a string.
    const QString source = [] {
        QFile file(QStringLiteral(SLIDEMILL_SOURCE_DIR "/Slidemill/resources/themes/Linen.smtheme/stylesheet.smstyle"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }();
    // Stays open to the end of the test, so the last check also covers the sheets made for the
    // quote and the plain slide.
    LogCapture log;
    const auto theme = customThemeFromSource(source, QStringLiteral("Linen"));
    // Headers alone, which the centring check near the end relies on.
    const auto headers = slideWith({headerOf(QStringLiteral("Title"))});
    const auto sheet = customStylesheetFor(*theme, headers);
    ASSERT_TRUE(sheet);

    const QColor background(0xF7, 0xF4, 0xEE), text(0x2B, 0x2A, 0x28), accent(0xC0, 0x58, 0x2F);
    EXPECT_EQ(theme->customVariant()->name, QStringLiteral("Linen"));
    EXPECT_EQ(sheet->backgroundColor(), background);
    for (const auto& [name, style] : sheet->namedTextStyles()) {
        // The styles the sample leaves undefined. Any other named style must be present, so one
        // that is added to the sheet fails here until the sample defines it or it joins this list.
        static const QStringList unset = {QStringLiteral("link"), QStringLiteral("unorderedListBulletStyle"),
                                          QStringLiteral("orderedListNumberStyle"), QStringLiteral("math"), QStringLiteral("tableHeader"), QStringLiteral("tableCell")};
        // Checked both ways: a style in the list must be empty, not merely allowed to be.
        EXPECT_EQ(bool(style), !unset.contains(name)) << name.toStdString();
    }
    EXPECT_EQ(sheet->paragraph()->family, QStringLiteral("Source Sans Pro"));
    EXPECT_EQ(sheet->paragraph()->size, 38.0);
    EXPECT_EQ(sheet->paragraph()->color, text);
    EXPECT_EQ(sheet->header1()->family, QStringLiteral("Merriweather"));
    EXPECT_EQ(sheet->header2()->family, QStringLiteral("Merriweather"));
    EXPECT_EQ(sheet->header2()->size, 58.0);
    EXPECT_EQ(sheet->header3()->color, accent);
    EXPECT_EQ(sheet->header5()->letterCase, 1);
    EXPECT_EQ(sheet->blockQuote()->fontTrait, 1u);
    EXPECT_EQ(sheet->strong()->fontTrait, 2u);
    EXPECT_EQ(sheet->code()->family, QStringLiteral("Fira Mono"));
    EXPECT_EQ(sheet->leadingIndentForOrderedList(), 44.0);
    EXPECT_EQ(sheet->unorderedListBullet(), QStringLiteral("–"));
    EXPECT_EQ(sheet->quoteAuthorPrefix(), QStringLiteral("— "));

    const auto filter = std::dynamic_pointer_cast<const BlurFilter>(sheet->imageFilter());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->blurRadius, 10.0);
    EXPECT_EQ(filter->overlayColor.rgb(), background.rgb());
    EXPECT_NEAR(filter->overlayColor.alphaF(), 0.5, 0.01);

    EXPECT_TRUE(sheet->centerForegroundViews());
    EXPECT_TRUE(customStylesheetFor(*theme, slideWith({SlideElement::quoteWithChildren({paragraphOf(QStringLiteral("q"))})}))->centerForegroundViews());
    // The same theme centres headers alone and a quote alone but not ordinary text, so all three
    // kinds of slide are tried.
    EXPECT_FALSE(customStylesheetFor(*theme, plainSlide())->centerForegroundViews());
    // Top 64, left 96, bottom 48, right 96.
    EXPECT_EQ(sheet->contentInsets(), (EdgeInsets{64, 96, 48, 96}));
    // Every value it gives can be set.
    EXPECT_TRUE(log.linesStartingWith(kCouldNotSet).isEmpty()) << log.lines().join('\n').toStdString();
}

// Custom themes name fonts installed on the machine by their exact family
// names; a family that no bundled or installed font has gives no font, so the
// text keeps the font around it (here: none).
TEST(CustomStylesheet, FamiliesOfInstalledFontsAndOfNoFont)
{
    // The first two rows need the DejaVu fonts to be bundled or installed where the test runs. The
    // face is the exact face name the font manager must report, which differs from the family
    // name.
    const struct {
        const char* family;
        const char* face; // "" for no font
    } rows[] = {{"DejaVu Sans", "DejaVuSans"}, {"DejaVu Sans Mono", "DejaVuSansMono"}, {"No Such Family Anywhere", ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.family);
        const auto sheet = stylesheetOf(QStringLiteral("stylesheet { paragraph = { family = \"%1\", size = 40 } }").arg(QLatin1String(row.family)));
        ASSERT_TRUE(sheet);
        const auto paragraph = sheet->paragraphAttributesForAttributes(std::nullopt);
        // The superscript is derived from the paragraph's attributes, so what happens to the
        // paragraph's font decides what it can do.
        const auto superscript = sheet->superscriptAttributesForAttributes(paragraph);
        ASSERT_TRUE(paragraph && superscript);
        // Tests the first character, which is the terminating zero for an empty string.
        if (!*row.face) {
            EXPECT_FALSE(paragraph->font);
            EXPECT_FALSE(superscript->font);
            // Without a font there is no size to derive a shift from; an offset that is unset and
            // one of zero are both accepted.
            EXPECT_EQ(superscript->baselineOffset.value_or(0.0), 0.0);
            continue;
        }
        ASSERT_TRUE(paragraph->font && superscript->font);
        EXPECT_EQ(paragraph->font->family, QLatin1String(row.family));
        EXPECT_EQ(paragraph->font->faceName, QLatin1String(row.face));
        EXPECT_EQ(paragraph->font->pointSize, 40.0);
        EXPECT_EQ(superscript->font->family, QLatin1String(row.family));
        // The superscript is 0.6 of the surrounding size and raised by 0.4 of it: 40 points give
        // 24 and 16.
        EXPECT_EQ(superscript->font->pointSize, 24.0);
        EXPECT_EQ(superscript->baselineOffset, 16.0);
        // Qt draws it in that family, not a substitute.
        EXPECT_EQ(QFontInfo(Services::current().fontManager().qFont(*paragraph->font)).family(), QLatin1String(row.family));
    }
}
