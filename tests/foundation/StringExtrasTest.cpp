/*
 * Checks the helpers for plain and attributed strings: trimming, prefixes, bracket escaping, line
 * and column positions, tilde expansion, base attributes and attachment heights. Most tests walk a
 * table of inputs with expected results, and a trace names the row that failed. The tilde tests
 * take the expected home from URLExtras, not from the HOME variable, since that is the rule being
 * checked. The attributed tests give runs different colors, so that a lost or misplaced attribute
 * shows in the comparison.
 */
#include "foundation/StringExtras.h"
#include "foundation/URLExtras.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sm;
using namespace sm::StringExtras;
using namespace sm::AttributedStringExtras;

namespace {
TextAttributes colored(Qt::GlobalColor c)
{
    TextAttributes a;
    a.foregroundColor = QColor(c);
    return a;
}

// The offset runs upward from the baseline, so the top of a cell lies at height plus offsetY: 40
// and -10 give 30.
struct Cell : TextAttachment {
    double height, offsetY;
    Cell(double h, double y) : height(h), offsetY(y) {}
    QSizeF cellSize() const override { return {10, height}; }
    QPointF cellBaselineOffset() const override { return {0, offsetY}; }
};

// An empty string means that no home was found, which the tilde test refuses before building on
// it.
QString home()
{
    const auto url = URLExtras::brk_homeURLWithoutSandboxContainer();
    return url ? url->toLocalFile() : QString();
}
} // namespace

TEST(StringExtras, Range)
{
    EXPECT_EQ(brk_range(QStringLiteral("abc")), (TextRange{0, 3}));
    EXPECT_EQ(brk_range(QString()), (TextRange{0, 0}));
}

TEST(StringExtras, Trimming)
{
    // Each side has its own expected text because the two functions trim one end and must leave
    // the other alone.
    struct Case {
        QString text, trailing, leading;
    };
    // Text made up of spaces ends up empty from either side. The no-break space U+00A0 and the em
    // space U+2003 count as white space too, so the set reaches beyond ASCII.
    const Case cases[] = {
        {QStringLiteral("ab  "), QStringLiteral("ab"), QStringLiteral("ab  ")},
        {QStringLiteral("   "), QString(), QString()},
        {QString(), QString(), QString()},
        {QStringLiteral("\t a b \t"), QStringLiteral("\t a b"), QStringLiteral("a b \t")},
        {QStringLiteral("x\n"), QStringLiteral("x\n"), QStringLiteral("x\n")}, // a line break is no white space
        {QString::fromUtf16(u"\u00A0x\u2003"), QStringLiteral("\u00A0x"), QString::fromUtf16(u"x\u2003")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(brk_stringByTrimmingTrailingCharactersInSet(c.text, CharacterSets::whitespace()), c.trailing);
        EXPECT_EQ(brk_stringByTrimmingLeadingCharactersInSet(c.text, CharacterSets::whitespace()), c.leading);
    }
    EXPECT_EQ(brk_stringByTrimmingTrailingCharactersInSet(QStringLiteral("x\r\n \n"), CharacterSets::whitespaceAndNewline()),
              QStringLiteral("x"));
    // From the end, a and b are in the set and go, then c stops the trimming. The a and b at the
    // start stay, although they are in the set as well.
    EXPECT_EQ(brk_stringByTrimmingTrailingCharactersInSet(QStringLiteral("abcba"), CharacterSets::withCharactersInString(QStringLiteral("ab"))),
              QStringLiteral("abc"));
}

TEST(StringExtras, RemovingPrefixAndEscapingBrackets)
{
    EXPECT_EQ(brk_stringByRemovingPrefix(QStringLiteral("theme-zurich"), QStringLiteral("theme-")), QStringLiteral("zurich"));
    EXPECT_EQ(brk_stringByRemovingPrefix(QStringLiteral("ab"), QStringLiteral("abc")), QStringLiteral("ab"));
    // "b" does occur in the text, but not at its start, so nothing is removed.
    EXPECT_EQ(brk_stringByRemovingPrefix(QStringLiteral("ab"), QStringLiteral("b")), QStringLiteral("ab"));

    EXPECT_EQ(brk_stringByEscapingBrackets(QStringLiteral("f(x)")), QStringLiteral("f\\(x\\)"));
    // The input already has a backslash before its first bracket, and that bracket still gets
    // another one. Escaping a text twice therefore changes it twice.
    EXPECT_EQ(brk_stringByEscapingBrackets(QStringLiteral("\\(a)")), QStringLiteral("\\\\(a\\)"));
    EXPECT_EQ(brk_stringByEscapingBrackets(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(StringExtras, ReadableLocation)
{
    // Positions count from 0, lines and columns from 1.
    struct Case {
        QString text;
        qsizetype position;
        const char* expected;
    };
    // In "ab\ncd" the second line starts at 3, so position 4 is column 4 - 3 + 1 = 2. A position
    // on the break belongs to the line it ends, hence column 3 for position 2. Between CR and LF
    // the answer stays at that same column, while two CRs in a row are two breaks. A position past
    // the end, such as 99 in "ab", counts as the end.
    const Case cases[] = {
        {QStringLiteral("ab\ncd"), 4, "Line 2, column 2"},
        {QStringLiteral("ab\ncd"), 3, "Line 2, column 1"},
        {QStringLiteral("ab\ncd"), 2, "Line 1, column 3"},
        {QStringLiteral("ab\ncd"), 0, "Line 1, column 1"},
        {QString(), 0, "Line 1, column 1"},
        // CR LF is one line break.
        {QStringLiteral("ab\r\ncd"), 5, "Line 2, column 2"},
        {QStringLiteral("ab\r\ncd"), 4, "Line 2, column 1"},
        {QStringLiteral("ab\r\ncd"), 2, "Line 1, column 3"},
        {QStringLiteral("ab\r\ncd"), 3, "Line 1, column 3"},
        {QStringLiteral("a\r\rb"), 3, "Line 3, column 1"},
        {QStringLiteral("a\n\nb"), 3, "Line 3, column 1"},
        {QString::fromUtf16(u"a\u2028b"), 2, "Line 2, column 1"},
        {QStringLiteral("ab"), 99, "Line 1, column 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " @" + std::to_string(c.position));
        EXPECT_EQ(brk_readableLocationAtPosition(c.text, c.position), QString::fromLatin1(c.expected));
    }
}

TEST(StringExtras, AttributedStringsFromText)
{
    const AttributedString plain = brk_attributedString(QStringLiteral("abc"));
    EXPECT_EQ(plain.string(), QStringLiteral("abc"));
    EXPECT_TRUE(plain.attributesAt(1).isEmpty());
    const AttributedString red = brk_attributedStringWithAttributes(QStringLiteral("abc"), colored(Qt::red));
    // Filled with the run that has these attributes around position 2, here the whole string.
    TextRange r;
    EXPECT_EQ(red.attributesAt(2, &r), colored(Qt::red));
    EXPECT_EQ(r, (TextRange{0, 3}));
}

TEST(StringExtras, TildeExpansion)
{
    const QString h = home();
    // With an empty home the expected paths below would shrink to texts such as "/talk.md", so the
    // test stops here instead.
    ASSERT_FALSE(h.isEmpty());
    // The user database's home of root, whoever runs the tests.
    const QString rootHome = URLExtras::homeFolderOfUser(QStringLiteral("root"));
    struct Case {
        QString input, expected;
    };
    // A tilde counts only as the first character after trimming, so "/tmp/~x" stays. "~name" is
    // looked up as a user, and an unknown one leaves the text as it was; the root rows expect the
    // same where no home is found for root. In the last row the space goes, but the line break
    // then stands before the tilde and keeps it from being expanded.
    const Case cases[] = {
        {QStringLiteral(" ~/talk.md "), h + QStringLiteral("/talk.md")},
        {QStringLiteral("\t~\t"), h},
        {QStringLiteral("~"), h},
        {QStringLiteral("/tmp/~x"), QStringLiteral("/tmp/~x")},
        {QStringLiteral("talk.md"), QStringLiteral("talk.md")},
        {QStringLiteral("~nosuchuser-slidemill/x"), QStringLiteral("~nosuchuser-slidemill/x")},
        {QStringLiteral("~root/x"), rootHome.isEmpty() ? QStringLiteral("~root/x") : rootHome + QStringLiteral("/x")},
        {QStringLiteral("~root"), rootHome.isEmpty() ? QStringLiteral("~root") : rootHome},
        {QStringLiteral(" \n~/x"), QStringLiteral("\n~/x")}, // line breaks are not trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(brk_stringByExpandingTildeInPathToRealHomeDirectory(c.input), c.expected);
    }
}

TEST(StringExtras, HomeComesFromTheUserDatabaseNotTheEnvironment)
{
    const QByteArray saved = qgetenv("HOME");
    qputenv("HOME", "/nonexistent-home");
    const QString expanded = brk_stringByExpandingTildeInPathToRealHomeDirectory(QStringLiteral("~/a"));
    // The variable belongs to the whole process, so it is put back before the checks and before
    // home() is asked for the expected folder.
    qputenv("HOME", saved);
    EXPECT_FALSE(expanded.startsWith(QStringLiteral("/nonexistent-home")));
    EXPECT_EQ(expanded, home() + QStringLiteral("/a"));
}

TEST(AttributedStringExtras, TrimmingTrailingCharactersKeepsAttributes)
{
    AttributedString s(QStringLiteral("ab"), colored(Qt::red));
    s.append(QStringLiteral(" \n "), colored(Qt::blue));
    const AttributedString trimmed = brk_attributedStringByTrimmingTrailingCharactersInSet(s, CharacterSets::whitespaceAndNewline());
    // The blue run must vanish together with its characters; whole strings are compared, so
    // attributes count as well as text.
    EXPECT_EQ(trimmed, AttributedString(QStringLiteral("ab"), colored(Qt::red)));
    // The last space goes, and the line break then stops the trimming because it is not in this
    // set. The space before it stays.
    EXPECT_EQ(brk_attributedStringByTrimmingTrailingCharactersInSet(s, CharacterSets::whitespace()).string(),
              QStringLiteral("ab \n"));
    EXPECT_TRUE(brk_attributedStringByTrimmingTrailingCharactersInSet(AttributedString(), CharacterSets::whitespace()).isEmpty());
}

TEST(AttributedStringExtras, BaseAttributesFillOnlyMissingKeys)
{
    TextAttributes base = colored(Qt::black);
    // The red run has no letter case of its own, so it takes this one and keeps its color.
    base.letterCase = 1;
    AttributedString s(QStringLiteral("ab"), colored(Qt::red));
    // Appended without attributes, so this part must end up with exactly the base set.
    s.append(QStringLiteral("cd"));
    const AttributedString result = brk_attributedStringByAddingBaseAttributes(s, base);
    EXPECT_EQ(result.string(), QStringLiteral("abcd"));
    EXPECT_EQ(result.attributesAt(0).foregroundColor, QColor(Qt::red));
    EXPECT_EQ(result.attributesAt(0).letterCase, 1);
    EXPECT_EQ(result.attributesAt(3), base);
}

TEST(AttributedStringExtras, MaximumAttachmentHeightAboveBaseline)
{
    AttributedString s(QStringLiteral("ab"));
    TextAttributes a, b;
    // The tops lie at 40 - 10 = 30 and 20 - 30 = -10 relative to the baseline, so the largest over
    // the whole string is 30.
    a.attachment = std::make_shared<Cell>(40, -10);
    b.attachment = std::make_shared<Cell>(20, -30);
    // U+FFFC is the character that holds the place of an attachment. The two stand at positions 2
    // and 5, so the range {0, 2} has none in it and {5, 1} has just the lower one.
    s.append(QString(QChar(0xFFFC)), a);
    s.append(QStringLiteral("cd"));
    s.append(QString(QChar(0xFFFC)), b);
    EXPECT_DOUBLE_EQ(brk_maximumAttachmentHeightAboveBaselineInRange(s, s.range()), 30);
    EXPECT_DOUBLE_EQ(brk_maximumAttachmentHeightAboveBaselineInRange(s, {0, 2}), 0);
    // Never below 0, even when every attachment hangs below the baseline.
    EXPECT_DOUBLE_EQ(brk_maximumAttachmentHeightAboveBaselineInRange(s, {5, 1}), 0);
}

TEST(ParagraphStyleExtras, AttributesWithParagraphSpacing)
{
    const TextAttributes a = ParagraphStyleExtras::brk_attributesWithParagraphSpacing(55, 12, TextAlignment::Center);
    ASSERT_TRUE(a.paragraphStyle);
    ASSERT_TRUE(a.font);
    EXPECT_EQ(a.paragraphStyle->paragraphSpacing, 55);
    EXPECT_EQ(a.paragraphStyle->paragraphSpacingBefore, 12);
    EXPECT_EQ(a.paragraphStyle->alignment, TextAlignment::Center);
    EXPECT_EQ(a.paragraphStyle->tabStops, ParagraphStyle::defaultStyle().tabStops);
    EXPECT_EQ(a.font->family, FontDescriptor::systemFontFamily());
    EXPECT_DOUBLE_EQ(a.font->pointSize, 0.01);
    // Taking away the two expected keys must leave nothing, which shows that no further attribute
    // was set.
    TextAttributes onlyTwo = a;
    onlyTwo.remove(TextAttributeKey::Font);
    onlyTwo.remove(TextAttributeKey::ParagraphStyle);
    EXPECT_TRUE(onlyTwo.isEmpty());
}
