// Equality and hash of expression nodes (field by field; bridges by
// identity), of values, and the descriptions logs show.

#include "TestSupport.h"

#include "Orvex/Orvex.h"

#include <gtest/gtest.h>

using namespace orvex;

namespace {

// Every call to these helpers builds a new node, so two calls with the same argument give equal
// contents at different addresses. The comparisons below therefore test fields, not shared
// pointers.
ExpressionPtr num(double n) { return std::make_shared<NumericExpression>(n); }
ExpressionPtr var(const char* name) { return std::make_shared<VariableExpression>(QString::fromLatin1(name)); }
ExpressionPtr str(const char* text) { return std::make_shared<StringLiteral>(QString::fromLatin1(text)); }

// One comparison: the label printed on failure, the two nodes and the expected answer. Both nodes
// must be non-null, because the loop dereferences them; absent nodes can stand only inside an
// operand.
struct Pair {
    const char* what;
    ExpressionPtr a;
    ExpressionPtr b;
    bool equal;
};

TEST(ExpressionEquality, FieldByField)
{
    // One host serves two separate bridges in the table, which shows that sharing a host does not
    // make two bridges equal.
    const auto host = std::make_shared<HostObject>();
    const auto bridge = BridgeObject::objectWithHostObject(host);
    // The table builds a second function with the same parameter count and the same body. It must
    // still differ from this one, since only identity counts for bridge functions.
    const auto function = BridgeFunction::functionWithParameterCount(1, [](const ValueList&) { return Value(); });
    // Takes the entries as a list so that a case can insert the same keys in different orders and
    // check that the order does not matter.
    auto dict = [](std::initializer_list<std::pair<const char*, ExpressionPtr>> entries) {
        DictionaryExpression::Map map;
        for (const auto& [k, v] : entries)
            map.insert(QString::fromLatin1(k), v);
        return std::make_shared<DictionaryExpression>(map);
    };
    // Either operand may be nullptr, which the "absent operand" cases use with "." and no left
    // side.
    auto binary = [](const char* op, ExpressionPtr l, ExpressionPtr r) {
        return std::make_shared<BinaryExpression>(QString::fromLatin1(op), l, r);
    };
    auto fn = [](const char* name, ExpressionPtr body, QStringList parameters) {
        return std::make_shared<StylesheetFunction>(QString::fromLatin1(name), body, parameters);
    };

    // Each kind of node has an equal pair and pairs that differ in one field, so a field left out
    // of a comparison shows up as one failing row. The "0 and -0" row also constrains the hash:
    // the two doubles have different bits but compare equal, so they must hash alike. Colours
    // compare by their written text, so FFAA00 and ffaa00 differ although they name the same
    // colour.
    const Pair pairs[] = {
        {"1 and 1.0", num(1), num(1.0), true},
        {"0 and -0", num(0.0), num(-0.0), true},
        {"1 and 2", num(1), num(2), false},
        {"same text", str("a"), str("a"), true},
        {"other text", str("a"), str("b"), false},
        {"text and no text", str("a"), std::make_shared<StringLiteral>(std::nullopt), false},
        {"no text twice", std::make_shared<StringLiteral>(std::nullopt), std::make_shared<StringLiteral>(std::nullopt), true},
        {"number and text", num(1), str("1"), false},
        {"variable and text", var("a"), str("a"), false},
        {"colours as written", std::make_shared<ColorLiteral>(QStringLiteral("FFAA00")),
            std::make_shared<ColorLiteral>(QStringLiteral("ffaa00")), false},
        {"same colour", std::make_shared<ColorLiteral>(QStringLiteral("FFAA00")),
            std::make_shared<ColorLiteral>(QStringLiteral("FFAA00")), true},
        {"arrays", std::make_shared<ArrayLiteral>(ExpressionList {num(1), var("x")}),
            std::make_shared<ArrayLiteral>(ExpressionList {num(1), var("x")}), true},
        {"array order", std::make_shared<ArrayLiteral>(ExpressionList {num(1), var("x")}),
            std::make_shared<ArrayLiteral>(ExpressionList {var("x"), num(1)}), false},
        {"array length", std::make_shared<ArrayLiteral>(ExpressionList {num(1)}),
            std::make_shared<ArrayLiteral>(ExpressionList {num(1), num(1)}), false},
        {"dictionaries", dict({{"a", num(1)}, {"b", var("x")}}), dict({{"b", var("x")}, {"a", num(1)}}), true},
        {"dictionary values", dict({{"a", num(1)}}), dict({{"a", num(2)}}), false},
        {"dictionary keys", dict({{"a", num(1)}}), dict({{"b", num(1)}}), false},
        {"binary", binary("*", num(2), var("x")), binary("*", num(2), var("x")), true},
        {"binary operator", binary("*", num(2), var("x")), binary("/", num(2), var("x")), false},
        {"binary operands", binary("*", num(2), var("x")), binary("*", var("x"), num(2)), false},
        {"absent operand", binary(".", nullptr, var("x")), binary(".", nullptr, var("x")), true},
        {"absent and present operand", binary(".", nullptr, var("x")), binary(".", var("x"), var("x")), false},
        {"calls", std::make_shared<FunctionCallExpression>(var("f"), ExpressionList {num(1)}),
            std::make_shared<FunctionCallExpression>(var("f"), ExpressionList {num(1)}), true},
        {"call arguments", std::make_shared<FunctionCallExpression>(var("f"), ExpressionList {num(1)}),
            std::make_shared<FunctionCallExpression>(var("f"), ExpressionList {}), false},
        {"functions", fn("f", var("x"), {QStringLiteral("x")}), fn("f", var("x"), {QStringLiteral("x")}), true},
        {"function parameters", fn("f", var("x"), {QStringLiteral("x")}), fn("f", var("x"), {}), false},
        {"function names", fn("f", num(1), {}), fn("g", num(1), {}), false},
        {"bridge itself", bridge, bridge, true},
        {"bridges around the same host", bridge, BridgeObject::objectWithHostObject(host), false},
        {"bridge function itself", function, function, true},
        {"bridge functions alike", function,
            BridgeFunction::functionWithParameterCount(1, [](const ValueList&) { return Value(); }), false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        // Asked in both directions, because each node may be the left operand. For "number and
        // text" a number is compared with a string first, then a string with a number.
        EXPECT_EQ(*p.a == *p.b, p.equal);
        EXPECT_EQ(*p.b == *p.a, p.equal);
        // Equal nodes must share a hash, or hashed lookups would miss them. Unequal nodes may
        // collide, so nothing is asserted about their hashes.
        if (p.equal) {
            EXPECT_EQ(p.a->hash(), p.b->hash());
        }
    }
}

TEST(ExpressionEquality, HashCombinesMembersInOrder)
{
    // h = h * 31 + member hash, starting at 0.
    const auto a = num(1);
    const auto x = var("x");
    const BinaryExpression product(QStringLiteral("*"), a, x);
    // Traced from 0: the operator gives 0 * 31 + hash("*"), then the left operand and then the
    // right are each added after another multiplication by 31. The operator's hash thus ends up
    // multiplied by 961, the left operand's by 31 and the right operand's by 1.
    const sm::Hash expected = ((sm::hashValue(QStringLiteral("*")) * 31 + a->hash()) * 31) + x->hash();
    EXPECT_EQ(product.hash(), expected);
    // With a single member the formula shrinks to 0 * 31 + hash, which is the member's own hash.
    EXPECT_EQ(NumericExpression(1.5).hash(), sm::hashValue(1.5));
    // A string without a value adds nothing, so the hash stays at its starting 0.
    EXPECT_EQ(StringLiteral(std::nullopt).hash(), 0u);
}

TEST(ExpressionEquality, AbsentNodesEqualOnlyEachOther)
{
    // sameExpression takes pointers that may be null, unlike operator==, which needs two nodes.
    // The mixed cases put the null on each side in turn, so neither argument can be dereferenced
    // before it is checked.
    EXPECT_TRUE(sameExpression(nullptr, nullptr));
    EXPECT_FALSE(sameExpression(num(1), nullptr));
    EXPECT_FALSE(sameExpression(nullptr, num(1)));
}

TEST(ExpressionEquality, ParsedObjectsCompareBySource)
{
    // One source holds a number, a colour and a string in an array, then a function with a
    // parameter, a member access, a call and a dictionary. The third parse changes only k from 1
    // to 2, at the deepest point, so the comparison has to reach the innermost node to notice it.
    const QString source = QStringLiteral("s { a = [1, #FFFFFF, \"x\"], b x = x.y * f(2, { k = 1 }) }");
    const auto first = StylesheetParser(source).parse();
    const auto second = StylesheetParser(source).parse();
    const auto other = StylesheetParser(QStringLiteral("s { a = [1, #FFFFFF, \"x\"], b x = x.y * f(2, { k = 2 }) }")).parse();
    // Stops the test if a parse failed, since the lines below dereference all three results.
    ASSERT_TRUE(first && second && other);
    // Dereferenced on purpose: two parses give two distinct objects, and comparing the pointers
    // would fail.
    EXPECT_EQ(*first->front(), *second->front());
    EXPECT_EQ(first->front()->hash(), second->front()->hash());
    EXPECT_FALSE(*first->front() == *other->front());
}

TEST(ValueEquality, KindsAndIdentity)
{
    const auto host = std::make_shared<HostObject>();
    EXPECT_EQ(Value(), Value());
    // Nothing and the null marker are different values; lists rely on the marker to hold the place
    // of an element without a value.
    EXPECT_FALSE(Value() == Value::null());
    EXPECT_EQ(Value(1.0), Value(1.0));
    EXPECT_FALSE(Value(1.0) == Value(QStringLiteral("1")));
    // Hosts compare by address. Both values here hold the same host, while the next check compares
    // two separate hosts of the same class.
    EXPECT_EQ(Value(std::shared_ptr<const HostObject>(host)), Value(std::shared_ptr<const HostObject>(host)));
    EXPECT_FALSE(Value(std::shared_ptr<const HostObject>(host))
        == Value(std::shared_ptr<const HostObject>(std::make_shared<HostObject>())));
    EXPECT_EQ(Value(ValueList {1.0, Value::null()}).hash(), Value(ValueList {1.0, Value::null()}).hash());
    EXPECT_TRUE(Value(std::shared_ptr<const HostObject>()).isNothing()) << "a null host is nothing";
}

TEST(ExpressionDescription, ShowsClassAndContents)
{
    const auto parsed = StylesheetParser(QStringLiteral("s { f x = g(a.b, 2) }")).parse();
    ASSERT_TRUE(parsed);
    // A member access is shown as a binary expression with the operator ".", and call arguments
    // are joined by a comma without a space. The number 2 appears without decimals.
    EXPECT_EQ(parsed->front()->functions().front()->description(),
        QStringLiteral("<StylesheetFunction: f(x) = <FunctionCallExpression: <VariableExpression: g>("
                       "<BinaryExpression: (<VariableExpression: a>) . (<VariableExpression: b>)>,"
                       "<NumericExpression: 2>)>>"));
    EXPECT_EQ(StringLiteral(QStringLiteral("t")).description(), QStringLiteral("<StringLiteral: t>"));
}

} // namespace
