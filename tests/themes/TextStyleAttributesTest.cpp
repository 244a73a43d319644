/*
 * Checks how a text style changes the attributes of the text around it. Each test builds a style
 * from a dictionary, applies it to enclosing attributes or to none, and compares the result. The
 * boolean passed along says whether the style may override what the enclosing text already has.
 * Expected faces and leading come from the font manager of the current services, not from fixed
 * metrics, so the tests need the fonts they name to be available there.
 */
#include "foundation/Services.h"
#include "themes/FontManager.h"
#include "themes/TextStyle.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

FontManager& fonts() { return Services::current().fontManager(); }

// Looks up a font by face name. It uses EXPECT because ASSERT returns without a value and can't be
// used in a function that returns one. A missing face is recorded as a failure, and a default
// descriptor keeps the test running.
FontDescriptor face(const char* name, double size)
{
    const auto font = fonts().fontWithName(QString::fromLatin1(name), size);
    EXPECT_TRUE(font) << name;
    return font.value_or(FontDescriptor());
}

// The superscript preset of every stylesheet.
TextStyle superscript() { return TextStyle::textStyleWithAttributes({{TextStyleKey::baselineOffset, 0.4}, {TextStyleKey::sizeFactor, 0.6}}); }

// Attributes of enclosing text that carry every key a style may write.
TextAttributes enclosingParagraph()
{
    TextAttributes a;
    a.font = face("Lato-Bold", 40.0);
    a.foregroundColor = QColor(Qt::red);
    a.underlineStyle = 1;
    a.underlineWidth = 3.0;
    a.shadow = TextShadow{};
    a.letterCase = 1;
    a.context = TextContext(QStringLiteral("strong"));
    ParagraphStyle p;
    p.alignment = TextAlignment::Center;
    // Values that differ from a default paragraph, so a field that gets reset by mistake shows up
    // in a comparison.
    p.paragraphSpacing = 7.0;
    p.lineHeightMultiple = 1.5;
    a.paragraphStyle = p;
    return a;
}

} // namespace

TEST(TextStyleAttributes, StyleOverNothingWritesExactlyWhatItSets)
{
    const TextStyle style = TextStyle::textStyleWithAttributes({{TextStyleKey::family, QStringLiteral("Lato")}, {TextStyleKey::size, 40},
        {TextStyleKey::color, QColor(Qt::white)}, {TextStyleKey::lineHeightMultiple, 1.0}, {TextStyleKey::paragraphSpacing, 10}});
    const TextAttributes result = style.updateAttributes(std::nullopt, false); // no enclosing text: the style applies

    TextAttributes expected;
    expected.font = face("Lato-Regular", 40.0);
    expected.foregroundColor = QColor(Qt::white);
    // With no enclosing paragraph, the style's paragraph fields are written over the default
    // style.
    ParagraphStyle paragraph = ParagraphStyle::defaultStyle();
    paragraph.paragraphSpacing = 10.0;
    // The font's leading already adds space between lines, so its share of the size is taken off
    // the multiple. A leading of 4 at 40 points would turn 1.0 into 0.9.
    paragraph.lineHeightMultiple = 1.0 - fonts().metrics(*expected.font).leading / 40.0;
    expected.paragraphStyle = paragraph;
    // Comparing whole objects also catches attributes that were written although the style doesn't
    // set them.
    EXPECT_EQ(result, expected) << result.debugDescription().toStdString();
}

// The offset uses the size before shrinking: 0.4 times 40 is 16, while the font becomes 0.6 times
// 40, or 24.
TEST(TextStyleAttributes, SuperscriptShrinksAndRaisesByTheEnclosingSize)
{
    TextAttributes text;
    text.font = face("Lato-Regular", 40.0);

    const TextAttributes once = superscript().updateAttributes(text, true);
    ASSERT_TRUE(once.font);
    EXPECT_DOUBLE_EQ(once.font->pointSize, 24.0);
    EXPECT_EQ(once.font->faceName, QStringLiteral("Lato-Regular"));
    // The fallback of -1 turns a missing offset into an ordinary failed comparison.
    EXPECT_DOUBLE_EQ(once.baselineOffset.value_or(-1), 16.0);

    const TextAttributes twice = superscript().updateAttributes(once, true);
    EXPECT_DOUBLE_EQ(twice.font->pointSize, 14.4);
    // Nested superscripts add up. The second step raises by 0.4 times 24, or 9.6, on top of the
    // first 16, giving 25.6, and the font shrinks to 14.4.
    EXPECT_DOUBLE_EQ(twice.baselineOffset.value_or(-1), 16.0 + 0.4 * 24.0);
}

TEST(TextStyleAttributes, WithoutOverrideOnlyTheFontChanges)
{
    // Each value here differs from the enclosing text, for instance spacing 99 against 7 and blue
    // against red. Any field that leaks through without override breaks the comparison below.
    const TextStyle style = TextStyle::textStyleWithAttributes({{TextStyleKey::family, QStringLiteral("Fira Sans")},
        {TextStyleKey::color, QColor(Qt::blue)}, {TextStyleKey::size, 10}, {TextStyleKey::sizeFactor, 0.5},
        {TextStyleKey::removeFontTrait, 2}, {TextStyleKey::underlineStyle, 0}, {TextStyleKey::letterCase, 0},
        {TextStyleKey::alignment, 0}, {TextStyleKey::paragraphSpacing, 99}, {TextStyleKey::baselineOffset, 0.5},
        {TextStyleKey::context, QStringLiteral("emphasis")}});
    const TextAttributes before = enclosingParagraph();
    const TextAttributes after = style.updateAttributes(before, false);

    // Family and size of the enclosing font, size times the factor, minus
    // the removed bold trait: the style sets no weight, so the bold text
    // takes the regular weight.
    TextAttributes expected = before;
    // The style's own size of 10 is ignored, but its factor still acts: 40 times 0.5 is 20.
    expected.font = face("Lato-Regular", 20.0);
    EXPECT_EQ(after, expected) << after.debugDescription().toStdString();
}

// Covers how family, weight, traits and size combine into one face. In these rows trait 1 is
// italic and trait 2 is bold, and the weights 3, 5, 9 and 11 select light, regular, bold and black
// faces.
TEST(TextStyleAttributes, FontChoices)
{
    struct Case {
        const char* what;
        TextStyleAttributes style;
        const char* enclosingFace; // "" for no enclosing font
        const char* expectedFace;
        double expectedSize;
    };
    // When no face can be found for the requested family, the whole enclosing font stays, size
    // included: the row asking for 12 points still ends at 40. A set weight takes precedence over
    // the bold trait, so weight 9 gives a bold face even with bold removed. The last row
    // multiplies the style's own 30 by 0.5 and gets 15, not half of the enclosing 40.
    const Case cases[] = {
        {"bold added and removed is not bold, even over bold text", {{TextStyleKey::fontTrait, 2}, {TextStyleKey::removeFontTrait, 2}}, "Lato-Bold", "Lato-Regular", 40},
        {"bold removed from black text is regular", {{TextStyleKey::removeFontTrait, 2}}, "Lato-Black", "Lato-Regular", 40},
        {"bold removed keeps the slant", {{TextStyleKey::removeFontTrait, 2}}, "Lato-BoldItalic", "Lato-Italic", 40},
        {"bold removed from light text changes nothing", {{TextStyleKey::removeFontTrait, 2}}, "FiraSans-Light", "FiraSans-Light", 40},
        {"bold removed with a weight set is not bold", {{TextStyleKey::removeFontTrait, 2}, {TextStyleKey::weight, 5}}, "Lato-Bold", "Lato-Regular", 40},
        {"a weight set chooses the face, the removed trait forbids nothing", {{TextStyleKey::removeFontTrait, 2}, {TextStyleKey::weight, 9}}, "Lato-Regular", "Lato-Bold", 40},
        {"a weight set drops the bold that heavy faces report", {{TextStyleKey::weight, 3}}, "FiraSans-HeavyItalic", "FiraSans-LightItalic", 40},
        {"bold added over regular text", {{TextStyleKey::fontTrait, 2}}, "Lato-Regular", "Lato-Bold", 40},
        {"traits of the enclosing font stay", {{TextStyleKey::fontTrait, 1}}, "Lato-Bold", "Lato-BoldItalic", 40},
        {"an explicit weight", {{TextStyleKey::weight, 11}}, "Lato-Regular", "Lato-Black", 40},
        {"a family nobody ships keeps the enclosing font", {{TextStyleKey::family, QStringLiteral("No Such Family")}, {TextStyleKey::size, 12}}, "Lato-Italic", "Lato-Italic", 40},
        {"a provider that answers none keeps the enclosing font", {{TextStyleKey::family, QStringLiteral("Ostrich Sans")}, {TextStyleKey::weight, 5}}, "Lato-Regular", "Lato-Regular", 40},
        {"family and size of the style", {{TextStyleKey::family, QStringLiteral("Merriweather")}, {TextStyleKey::size, 30}, {TextStyleKey::weight, 3}}, "Lato-Regular", "Merriweather-Light", 30},
        {"the size factor acts on the style's own size", {{TextStyleKey::size, 30}, {TextStyleKey::sizeFactor, 0.5}}, "Lato-Regular", "Lato-Regular", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextAttributes enclosing;
        enclosing.font = face(c.enclosingFace, 40.0);
        // Override is on, so the family, size and weight in a row can replace those of the
        // enclosing font.
        const TextAttributes result = TextStyle::textStyleWithAttributes(c.style).updateAttributes(enclosing, true);
        ASSERT_TRUE(result.font);
        EXPECT_EQ(result.font->faceName, QString::fromLatin1(c.expectedFace));
        EXPECT_DOUBLE_EQ(result.font->pointSize, c.expectedSize);
    }
}

// Alignment 4 counts as not set, so the centred text stays centred. The head indent is written,
// and the spacing the style doesn't mention keeps its 7.
TEST(TextStyleAttributes, ParagraphFieldsReplaceOnlyWhenSet)
{
    const TextAttributes before = enclosingParagraph();
    const TextAttributes natural = TextStyle::textStyleWithAttributes({{TextStyleKey::alignment, 4}, {TextStyleKey::headIndent, 12}}).updateAttributes(before, true);
    ASSERT_TRUE(natural.paragraphStyle);
    EXPECT_EQ(natural.paragraphStyle->alignment, TextAlignment::Center);
    EXPECT_EQ(natural.paragraphStyle->paragraphSpacing, 7.0);
    EXPECT_EQ(natural.paragraphStyle->headIndent, 12.0);

    // The line height multiple loses the new font's leading over its size.
    const TextAttributes taller = TextStyle::textStyleWithAttributes({{TextStyleKey::lineHeightMultiple, 1.2}, {TextStyleKey::family, QStringLiteral("Fira Sans")}})
                                      .updateAttributes(before, true);
    // The leading must be that of the resulting font, not of the Lato text it replaces. The family
    // changes here but the size stays 40, hence the divisor.
    const double leading = fonts().metrics(*taller.font).leading;
    EXPECT_DOUBLE_EQ(taller.paragraphStyle->lineHeightMultiple, 1.2 - leading / 40.0);
}

TEST(TextStyleAttributes, LineHeightAdjustmentForLeading)
{
    const TextStyle style = TextStyle::textStyleWithAttributes({{TextStyleKey::lineHeightMultiple, 1.2}});
    // A font whose leading is not zero: Nimbus Sans stands in for Helvetica Neue.
    const FontDescriptor helvetica = face("HelveticaNeue", 40.0);
    const double leading = fonts().metrics(helvetica).leading;
    // With a leading of zero the adjusted and the plain multiple would be equal, and the next
    // check would prove nothing.
    EXPECT_GT(leading, 0.0);
    EXPECT_DOUBLE_EQ(style.lineHeightMultipleAdjustedForLeadingOfFont(helvetica, fonts()), 1.2 - leading / 40.0);
    // Without a font there is no leading to subtract, so the multiple comes back as set.
    EXPECT_EQ(style.lineHeightMultipleAdjustedForLeadingOfFont(std::nullopt, fonts()), 1.2);
    // A size of zero would mean dividing by zero, so the multiple is returned unadjusted here too.
    EXPECT_EQ(style.lineHeightMultipleAdjustedForLeadingOfFont(helvetica.withPointSize(0.0), fonts()), 1.2);
}

// Decorations, letter case and context are written when set. An unset field neither adds an
// attribute nor removes one that the text already has.
TEST(TextStyleAttributes, OwnKeysAreWrittenAndNeverRemoved)
{
    const TextStyle decorated = TextStyle::textStyleWithAttributes({{TextStyleKey::letterCase, 1}, {TextStyleKey::underlineOffset, 2.5},
        {TextStyleKey::underlineWidth, 1.5}, {TextStyleKey::strikethroughWidth, 4.0}, {TextStyleKey::strikethroughColor, QColor(Qt::green)},
        {TextStyleKey::context, QStringLiteral("strong")}, {TextStyleKey::underlineStyle, 1}});
    const TextAttributes written = decorated.updateAttributes(TextAttributes(), true);
    EXPECT_EQ(written.letterCase, 1);
    EXPECT_EQ(written.underlineOffset, 2.5);
    EXPECT_EQ(written.underlineWidth, 1.5);
    EXPECT_EQ(written.strikethroughWidth, 4.0);
    EXPECT_EQ(written.strikethroughColor, QColor(Qt::green));
    EXPECT_EQ(written.context, TextContext(QStringLiteral("strong")));
    EXPECT_EQ(written.underlineStyle, 1);
    // The style sets no offset, so the attribute must be absent, not present with the unset marker
    // as its value.
    EXPECT_FALSE(written.baselineOffset);

    // letterCase 0 over text in upper case leaves it upper case.
    const TextAttributes kept = TextStyle().updateAttributes(enclosingParagraph(), true);
    EXPECT_EQ(kept.letterCase, 1);
    EXPECT_EQ(kept.context, TextContext(QStringLiteral("strong")));
    EXPECT_EQ(kept.underlineWidth, 3.0);
}

// Neither the style nor any enclosing text gives a weight here, so 5, the regular weight, is used.
TEST(TextStyleAttributes, WithoutEnclosingFontTheWeightIsRegular)
{
    const TextStyle style = TextStyle::textStyleWithAttributes({{TextStyleKey::family, QStringLiteral("Fira Sans")}, {TextStyleKey::size, 30}});
    const TextAttributes result = style.updateAttributes(std::nullopt, false);
    ASSERT_TRUE(result.font);
    EXPECT_EQ(result.font->faceName, QStringLiteral("FiraSans-Regular"));
    EXPECT_EQ(result.font->weight, 5);
}
