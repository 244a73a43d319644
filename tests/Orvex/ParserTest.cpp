// The parser: every construct, the one-operator-per-level quirks, and the
// failures with the location of the token that could not be read.

#include "TestSupport.h"

#include "Orvex/StylesheetParser.h"

#include <gtest/gtest.h>

using namespace orvex;
using orvex::test::dumpTree;

namespace {

// A failed parse is recorded with a non-fatal check and turned into an empty list, so the calling
// test keeps running. Callers must therefore check the size before they index the result.
StylesheetObjectList parseOrFail(const QString& source)
{
    ParseError error;
    auto objects = StylesheetParser(source).parse(&error);
    EXPECT_TRUE(objects.has_value()) << error.message.toStdString() << " at " << error.location;
    return objects.value_or(StylesheetObjectList {});
}

// The body of the only definition in «s { v = <expression> }».
std::string bodyOf(const QString& expression)
{
    const auto objects = parseOrFail(QStringLiteral("s { v = %1 }").arg(expression));
    // Keeps both [0] accesses below in range. The returned text equals none of the expected trees,
    // so the caller's comparison fails as well.
    if (objects.size() != 1 || objects[0]->functions().size() != 1)
        return "(no single definition)";
    return dumpTree(objects[0]->functions()[0]->body()).toStdString();
}

TEST(StylesheetParser, ObjectsAndDefinitions)
{
    const auto one = parseOrFail(QStringLiteral("a { }"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->name(), QStringLiteral("a"));
    EXPECT_TRUE(one[0]->functions().empty());

    const auto two = parseOrFail(QStringLiteral("a { } b { }"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->name(), QStringLiteral("a"));
    EXPECT_EQ(two[1]->name(), QStringLiteral("b"));

    // Identifiers between the definition's name and "=" are its parameters, and a comma starts the
    // next definition. So f gets x and y, while g gets an empty list.
    const auto withParameters = parseOrFail(QStringLiteral("s { f x y = x, g = 2 }"));
    ASSERT_EQ(withParameters.size(), 1u);
    const auto& functions = withParameters[0]->functions();
    ASSERT_EQ(functions.size(), 2u);
    EXPECT_EQ(functions[0]->name(), QStringLiteral("f"));
    EXPECT_EQ(functions[0]->parameters(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    // sameExpression compares content, not addresses: the node made here is a different object
    // from the one the parser built.
    EXPECT_TRUE(sameExpression(functions[0]->body(), std::make_shared<VariableExpression>(QStringLiteral("x"))));
    EXPECT_EQ(functions[1]->name(), QStringLiteral("g"));
    EXPECT_TRUE(functions[1]->parameters().isEmpty());
}

struct TreeCase {
    const char16_t* expression;
    const char* tree;
};

// Since "-" binds tighter than "+", a + b - c groups as a + (b - c), not from left to right. The
// dictionary rows show that a repeated key keeps its last value, and that color is printed ahead
// of size although it was written second.
const TreeCase kTreeCases[] = {
    {u"1", "1"},
    {u"x", "x"},
    {u"\"text\"", "\"text\""},
    {u"#00FF00", "#00FF00"},
    {u"a.b.c", "((a . b) . c)"},
    {u"{ k = 1, k = 2 }", "{k=2}"},
    {u"{ size = 30, color = #FF0000 }", "{color=#FF0000; size=30}"},
    {u"{ }", "{}"},
    {u"[1, #00FF00, [ ]]", "[1, #00FF00, []]"},
    {u"f(1, 2)", "f(1, 2)"},
    {u"f()", "f()"},
    {u"slide.onlyQuote(1)", "(slide . onlyQuote)(1)"},
    {u"update(header1, { size = 40 })", "update(header1, {size=40})"},
    // Binding strength: "." > call > "/" > "*" > "-" > "+", one operator each.
    {u"a * b + c", "((a * b) + c)"},
    {u"a + b - c", "(a + (b - c))"},
    {u"a - b + c", "((a - b) + c)"},
    {u"a / b * c - d + e", "((((a / b) * c) - d) + e)"},
    {u"a + b * c", "(a + (b * c))"},
};

TEST(StylesheetParser, ExpressionTrees)
{
    for (const TreeCase& c : kTreeCases) {
        const QString expression = QString::fromUtf16(c.expression);
        SCOPED_TRACE(expression.toStdString());
        EXPECT_EQ(bodyOf(expression), c.tree);
    }
}

TEST(StylesheetParser, ColourAndStringNodesComeFromTheLexer)
{
    StylesheetParser parser(QStringLiteral("s { v = \"x\" }"));
    const auto objects = parser.parse();
    ASSERT_TRUE(objects.has_value());
    // Index 4 is the string: the tokens are s, {, v, = and "x", counted from 0. The check after
    // this one compares raw pointers, so a node that is merely equal would fail it.
    ASSERT_NE(parser.tokens(), nullptr);
    // The same node object, not a copy.
    EXPECT_EQ((*parser.tokens())[4].literal.get(), (*objects)[0]->functions()[0]->body().get());
}

struct FailureCase {
    const char16_t* source;
    // Zero-based offset into the source. A parser error gives the start of the unexpected token,
    // or the length of the source when the text ended too soon, as in row two, where five
    // characters give 5.
    qsizetype location;
    const char* message;
};

// Each operator level takes one operator, so in "1 + 2 + 3" the second "+", at offset 14, is left
// over where "," or "}" must follow. In the same way a call ends its operand, so f(1) can be
// followed by neither "(2)" nor ".g". Lexer errors point to where reading stopped rather than to
// the start of the token: #FFF begins at 8 but is reported at 12, just after its digits, and a_b
// at its underscore.
const FailureCase kFailureCases[] = {
    {u"", 0, "Expected an object name, found the end of the stylesheet"},
    {u"   \n ", 5, "Expected an object name, found the end of the stylesheet"},
    {u"s { v = f(1)(2) }", 12, "Expected \",\" or \"}\", found \"(\""},
    {u"s { v = f(1).g }", 12, "Expected \",\" or \"}\", found \".\""},
    {u"s { v = (1) }", 8, "Expected an expression, found \"(\""},
    {u"s { v = 1 + 2 + 3 }", 14, "Expected \",\" or \"}\", found \"+\""},
    {u"s { v = a * b * c }", 14, "Expected \",\" or \"}\", found \"*\""},
    {u"s { v = 1 | 2 }", 10, "Expected \",\" or \"}\", found \"|\""},
    {u"s { v = a : b }", 10, "Expected \",\" or \"}\", found \":\""},
    {u"s { x = -5 }", 8, "Expected an expression, found \"-\""},
    {u"s { v = }", 8, "Expected an expression, found \"}\""},
    {u"s { v = 1, }", 11, "Expected a definition, found \"}\""},
    {u"s { v = [1, 2, ] }", 15, "Expected an expression, found \"]\""},
    {u"s { v = { a = 1, } }", 17, "Expected a key, found \"}\""},
    {u"s { v = { a 1 } }", 12, "Expected \"=\", found number 1"},
    {u"s { v = [1 2] }", 11, "Expected \",\" or \"]\", found number 2"},
    {u"s { v = f(1 }", 12, "Expected \",\" or \")\", found \"}\""},
    {u"s { v = a. }", 11, "Expected a member name after \".\", found \"}\""},
    {u"s { f x 1 = 2 }", 8, "Expected \"=\", found number 1"},
    {u"s { v = 1 ", 10, "Expected \",\" or \"}\", found the end of the stylesheet"},
    {u"s v = 1 }", 2, "Expected \"{\", found identifier \"v\""},
    {u"s { } }", 6, "Expected another object or the end of the stylesheet, found \"}\""},
    {u"s { } 5", 6, "Expected another object or the end of the stylesheet, found number 5"},
    {u"s { v = 1 } { }", 12, "Expected another object or the end of the stylesheet, found \"{\""},
    {u"1 { }", 0, "Expected an object name, found number 1"},
    // Lexer errors come through unchanged.
    {u"s { v = #FFF }", 12, "Invalid color literal"},
    {u"s {\n  v = a_b }", 11, "Couldn't recognize token"},
};

TEST(StylesheetParser, FailingInputs)
{
    for (const FailureCase& c : kFailureCases) {
        const QString source = QString::fromUtf16(c.source);
        SCOPED_TRACE(source.toStdString());
        StylesheetParser parser(source);
        ParseError error;
        EXPECT_FALSE(parser.parse(&error).has_value());
        EXPECT_EQ(error.message.toStdString(), c.message);
        EXPECT_EQ(error.location, c.location);
        // Parses again with the same parser and no error object: the pointer is optional, and a
        // failed parse must fail again instead of leaving a state that then succeeds.
        EXPECT_FALSE(parser.parse().has_value()) << "no error place";
    }
}

TEST(StylesheetParser, LexingFailureLeavesNoTokens)
{
    // "$" belongs to no token, so the failure comes from the lexer, before there is a token list
    // to hand out. Code that reads tokens() after a failed parse has to expect null.
    StylesheetParser parser(QStringLiteral("s { v = $ }"));
    EXPECT_FALSE(parser.parse().has_value());
    EXPECT_EQ(parser.tokens(), nullptr);
}

TEST(StylesheetParser, BuildDotExpressionFoldsFromTheLeft)
{
    const auto p = std::make_shared<VariableExpression>(QStringLiteral("p"));
    // With no members to add, the same pointer comes back, not a wrapped or copied node: comparing
    // shared pointers compares addresses.
    EXPECT_EQ(StylesheetParser::buildDotExpression(p, {}), p);
    // The base joins with the first member, and that result with the next, the same shape the
    // parser gives for a.b.c.
    const auto folded = StylesheetParser::buildDotExpression(p,
        {std::make_shared<VariableExpression>(QStringLiteral("x")),
            std::make_shared<VariableExpression>(QStringLiteral("y"))});
    EXPECT_EQ(dumpTree(folded).toStdString(), "((p . x) . y)");
}

} // namespace
