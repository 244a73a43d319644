// The lexer: every token kind, the operator order within a pass, offsets,
// and the two errors with their exact texts and locations.

#include "Orvex/Literals.h"
#include "Orvex/StylesheetLexer.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include <clocale>
#include <locale>

using namespace orvex;

namespace {

// Tokens written compactly: op:{ id:a num:10 color:FFAA00 str:"x" str:none,
// each followed by @offset.
QString dump(const StylesheetLexer& lexer)
{
    QStringList parts;
    for (qsizetype i = 0; i < lexer.count(); ++i) {
        const Token& t = lexer[i];
        QString s;
        switch (t.kind) {
        case Token::Kind::Operator:
            s = QStringLiteral("op:") + t.text;
            break;
        case Token::Kind::Identifier:
            s = QStringLiteral("id:") + t.text;
            break;
        case Token::Kind::Number:
            s = QStringLiteral("num:") + QString::number(t.number, 'g', QLocale::FloatingPointShortest);
            break;
        case Token::Kind::ColorLiteral:
            s = QStringLiteral("color:") + static_cast<const ColorLiteral&>(*t.literal).string();
            break;
        case Token::Kind::StringLiteral: {
            const auto& value = static_cast<const StringLiteral&>(*t.literal).value();
            s = value ? QStringLiteral("str:\"%1\"").arg(*value) : QStringLiteral("str:none");
            break;
        }
        }
        parts << s + QLatin1Char('@') + QString::number(lexer.sourceLocationOfTokenAtIndex(i));
    }
    return parts.join(QLatin1Char(' '));
}

struct LexCase {
    const char16_t* source;
    const char* tokens;
};

const LexCase kLexCases[] = {
    {u"", ""},
    {u" \t\n\r\u2028\u00A0 ", ""},
    {u"a = 10", "id:a@0 op:=@2 num:10@4"},
    {u"header1", "id:header1@0"},
    {u"12px", "num:12@0 id:px@2"},
    {u"1.5", "num:1.5@0"},
    {u".5", "op:.@0 num:5@0"},
    {u"2.5e3 1e-2", "num:2500@0 num:0.01@6"},
    {u"a.b.c", "id:a@0 op:.@1 id:b@1 op:.@3 id:c@3"},
    // Operators are tried once each per pass, in their list order.
    {u"{}", "op:{@0 op:}@0"},
    {u"}{", "op:}@0 op:{@1"},
    {u"(x", "op:(@0 id:x@0"},
    {u"[-5", "op:[@0 num:-5@0"},
    {u"(-5", "op:(@0 op:-@0 num:5@0"},
    {u"x = -5", "id:x@0 op:=@2 op:-@4 num:5@4"},
    {u"+5", "op:+@0 num:5@0"},
    {u". , { } ( ) | = : * + / - [ ]",
        "op:.@0 op:,@2 op:{@4 op:}@6 op:(@8 op:)@10 op:|@12 op:=@14 op::@16 op:*@18 op:+@20 op:/@22 op:-@24 "
        "op:[@26 op:]@28"},
    {u"#FFAA00 #ffaa00", "color:FFAA00@0 color:ffaa00@8"},
    {u"[#00FF00]", "op:[@0 color:00FF00@0 op:]@8"},
    {u"[[]]", "op:[@0 op:[@1 op:]@1 op:]@3"},
    {u"\"hello world\"", "str:\"hello world\"@0"},
    {u"\"two\nlines\" x", "str:\"two\nlines\"@0 id:x@12"},
    {u"\"unterminated", "str:\"unterminated\"@0"},
    // A run of quotes is one delimiter; quotes enclosing nothing give no value.
    {u"\"\"", "str:none@0"},
    {u"\"\" a \"", "str:\" a \"@0"},
    {u"\"a\"\"\" b", "str:\"a\"@0 id:b@6"},
    // Letters and marks start an identifier; digits may follow.
    {u"Überschrift2 e\u0301t\u00e9", "id:Überschrift2@0 id:e\u0301t\u00e9@13"},
    {u"x\u0663", "id:x\u0663@0"},
};

TEST(StylesheetLexer, TokenKindsOrderAndOffsets)
{
    for (const LexCase& c : kLexCases) {
        const QString source = QString::fromUtf16(c.source);
        SCOPED_TRACE(source.toStdString());
        const StylesheetLexer lexer(source);
        EXPECT_FALSE(lexer.error().has_value()) << lexer.error()->message.toStdString();
        EXPECT_EQ(dump(lexer).toStdString(), c.tokens);
    }
}

struct ErrorCase {
    const char16_t* source;
    const char* message;
    qsizetype location;
};

const ErrorCase kErrorCases[] = {
    {u"#FFF", "Invalid color literal", 4},
    {u"#1234567", "Invalid color literal", 8},
    {u"x = # ", "Invalid color literal", 5},
    {u"#", "Invalid color literal", 1},
    {u"#GGGGGG", "Invalid color literal", 1},
    {u"h_1", "Couldn't recognize token", 1},
    {u"$", "Couldn't recognize token", 0},
    {u"a;", "Couldn't recognize token", 1},
    {u"  <", "Couldn't recognize token", 2},
    {u"a = 50%", "Couldn't recognize token", 6},
    {u"a ? b", "Couldn't recognize token", 2},
    // A letter outside the basic plane is two UTF-16 units, neither a letter.
    {u"x = \U0001D400", "Couldn't recognize token", 4},
    {u"\"ok\" \u00B7", "Couldn't recognize token", 5},
};

TEST(StylesheetLexer, StopsAtFirstUnplaceableCharacter)
{
    for (const ErrorCase& c : kErrorCases) {
        const QString source = QString::fromUtf16(c.source);
        SCOPED_TRACE(source.toStdString());
        ParseError error;
        EXPECT_EQ(StylesheetLexer::lex(source, &error), nullptr);
        EXPECT_EQ(error.message.toStdString(), c.message);
        EXPECT_EQ(error.location, c.location);
    }
}

TEST(StylesheetLexer, LocationPastTheEndIsTheSourceLength)
{
    const auto lexer = StylesheetLexer::lex(QStringLiteral("a { }  "));
    ASSERT_NE(lexer, nullptr);
    ASSERT_EQ(lexer->count(), 3);
    EXPECT_EQ(lexer->sourceLocationOfTokenAtIndex(3), 7);
    EXPECT_EQ(lexer->sourceLocationOfTokenAtIndex(100), 7);
}

TEST(StylesheetLexer, LexWithoutErrorPlaceStillFails)
{
    EXPECT_EQ(StylesheetLexer::lex(QStringLiteral("$")), nullptr);
    const auto empty = StylesheetLexer::lex(QString());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->count(), 0);
}

// A decimal comma, as a German locale has; the machine may have no German
// locale installed, so the C++ one is made by hand.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(StylesheetLexer, NumbersIgnoreTheLocale)
{
    const QLocale savedQt;
    const std::locale savedCpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // harmless when the locale is not installed
    const StylesheetLexer lexer(QStringLiteral("1.5 2,5"));
    const std::optional<double> fromText = readAsNumber(QStringLiteral("2.25cm"));
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(savedQt);
    std::locale::global(savedCpp);
    EXPECT_EQ(dump(lexer).toStdString(), "num:1.5@0 num:2@4 op:,@5 num:5@5");
    EXPECT_EQ(fromText, 2.25);
}

} // namespace
