// Evaluation: names, each operator, member access through bridges, calls,
// arrays, dictionaries and functions with arguments.

#include "TestSupport.h"

#include "Orvex/Orvex.h"

#include <gtest/gtest.h>

using namespace orvex;

namespace {

// A host that answers a fixed set of members and counts the questions.
class Host final : public HostObject, public StylesheetBridge {
public:
    explicit Host(QHash<QString, Value> members) : m_members(std::move(members)) {}
    Value valueForStylesheetKey(const QString& key) const override
    {
        // An unknown key yields a default Value, which is nothing. The counter is mutable because
        // this method is const.
        ++questions;
        return m_members.value(key);
    }
    mutable int questions = 0;

private:
    QHash<QString, Value> m_members;
};

// A host that does not answer member access at all.
class PlainHost final : public HostObject { };

// GoogleTest builds a new fixture for each test, so no definitions or recorded calls carry over
// between tests. Within one test the environment does persist: every run adds its definitions to
// those already there.
class Evaluate : public ::testing::Test {
protected:
    // Parses «s { <definitions> }» and evaluates the definition "v".
    Value run(const QString& definitions)
    {
        ParseError error;
        const auto objects = StylesheetParser(QStringLiteral("s { %1 }").arg(definitions)).parse(&error);
        EXPECT_TRUE(objects.has_value()) << error.message.toStdString() << " at " << error.location;
        // EXPECT_TRUE records a failure but does not stop, so this return keeps a failed parse
        // from being dereferenced.
        if (!objects)
            return {};
        // Kept after the run so that a test can look up other functions of the same source or
        // evaluate them again.
        object = objects->front();
        // All functions are defined before anything is evaluated, so a body may name a function
        // written after it. When a name occurs twice, the later definition stays in the
        // environment.
        for (const auto& function : object->functions())
            environment.define(function->name(), function);
        // "v" is looked up in the object, which picks the first function of that name, while names
        // inside the body are looked up in the environment.
        return object->evaluate(QStringLiteral("v"), environment);
    }
    Value value(const QString& expression) { return run(QStringLiteral("v = ") + expression); }

    // A bridge function that records every call's arguments and returns the
    // number of calls so far.
    std::shared_ptr<const BridgeFunction> recorder(unsigned parameterCount)
    {
        // The lambda captures the fixture, so the function must not be called after the fixture is
        // destroyed.
        return BridgeFunction::functionWithParameterCount(parameterCount, [this](const ValueList& arguments) {
            calls.push_back(arguments);
            // The call is recorded first, so the first call returns 1. The count is shared by all
            // recorders of one test.
            return Value(double(calls.size()));
        });
    }

    Environment environment;
    StylesheetObjectPtr object;
    std::vector<ValueList> calls;
};

TEST_F(Evaluate, LiteralsAndNames)
{
    EXPECT_EQ(value(QStringLiteral("2.5")), Value(2.5));
    EXPECT_EQ(value(QStringLiteral("\"text\"")), Value(QStringLiteral("text")));
    // The pairs FF, AA and 00 are 255, 170 and 0 out of 255, which gives the fractions 1, 170/255
    // and 0.
    EXPECT_EQ(value(QStringLiteral("#FFAA00")), Value(QColor::fromRgbF(1.0f, 170 / 255.0f, 0.0f)));
    EXPECT_TRUE(StringLiteral(std::nullopt).evaluateWithEnvironment(environment).isNothing())
        << "quotes enclosing nothing";
    EXPECT_TRUE(value(QStringLiteral("missing")).isNothing());
    // The left side yields nothing, and a member of nothing is nothing again rather than an error.
    EXPECT_TRUE(value(QStringLiteral("missing.member")).isNothing());

    environment.bind(QStringLiteral("bold"), 2.0);
    EXPECT_EQ(value(QStringLiteral("bold")), Value(2.0));
    // "other" is used before it is written, which works because run defines every function first.
    EXPECT_EQ(run(QStringLiteral("v = other, other = \"o\"")), Value(QStringLiteral("o")));
}

// The text is UTF-16 because it is turned into a QString with fromUtf16, which reads up to the
// terminating zero.
struct ArithmeticCase {
    const char16_t* expression;
    std::optional<double> result; // nothing when the result is nothing
};

// An operand that is nothing counts as 0, and text is read as the number it starts with, after any
// white space, or as 0 if there is none. A colour or an array has no number, so the whole result
// is nothing, as it is for a division by 0. Operators of equal rank group from the left: 10 - 4 +
// 3 is (10 - 4) + 3 = 9, where grouping from the right would give 3.
const ArithmeticCase kArithmetic[] = {
    {u"2 * 3", 6},
    {u"2 * missing", 0},
    {u"missing * missing", 0},
    {u"\"2.5pt\" * 2", 5},
    {u"\" \n 3\" * 2", 6},
    {u"\"abc\" * 2", 0},
    {u"\" \" * 2", 0},
    {u"#FFFFFF * 2", std::nullopt},
    {u"[1] * 2", std::nullopt},
    {u"{ a = 1 } * 2", 0}, // no dictionary evaluator: the dictionary is nothing
    {u"7 / 2", 3.5},
    {u"1 / 0", std::nullopt},
    {u"1 / missing", std::nullopt},
    {u"1 + 2", 3},
    {u"5 - 7", -2},
    {u"\"1.5\" + 1", 2.5},
    {u"10 - 4 + 3", 9},
    {u"10 + 4 - 3", 11},
    {u"2 * 3 + 4 * 5", 26},
    {u"8 / 2 * 3 - 1", 11},
};

TEST_F(Evaluate, ArithmeticReadsOperandsAsNumbers)
{
    for (const ArithmeticCase& c : kArithmetic) {
        const QString expression = QString::fromUtf16(c.expression);
        SCOPED_TRACE(expression.toStdString());
        const Value result = value(expression);
        // A case without a number expects nothing, which is distinct from 0: "2 * missing" must
        // give 0, but "1 / missing" must give nothing.
        if (c.result)
            EXPECT_EQ(result, Value(*c.result)) << result.description().toStdString();
        else
            EXPECT_TRUE(result.isNothing()) << result.description().toStdString();
    }
}

TEST_F(Evaluate, LeftOperandFirst)
{
    environment.define(QStringLiteral("tick"), recorder(0));
    // Each name is evaluated anew at every use: the first call answers 1.
    EXPECT_EQ(value(QStringLiteral("tick() - tick()")), Value(-1.0));
    // Two calls were made, so the first answer was not reused. The result 1 - 2 = -1 fixes the
    // order; evaluating the right side first would give 2 - 1 = 1.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Evaluate, MemberAccessAsksTheHost)
{
    // The inner host is reachable in two ways, as a bare host value and as a ready-made bridge,
    // and both must lead to "deep".
    const auto inner = std::make_shared<Host>(QHash<QString, Value> {{QStringLiteral("deep"), 42.0}});
    const auto host = std::make_shared<Host>(QHash<QString, Value> {
        {QStringLiteral("onlyQuote"), 1.0},
        {QStringLiteral("child"), Value(std::shared_ptr<const HostObject>(inner))},
        {QStringLiteral("childBridge"), Value(BridgeObject::objectWithHostObject(inner))},
    });
    environment.define(QStringLiteral("slide"), BridgeObject::objectWithHostObject(host));
    environment.define(QStringLiteral("plain"), BridgeObject::objectWithHostObject(std::make_shared<PlainHost>()));
    // A bridge may be built around no host at all; it then answers every member with nothing.
    environment.define(QStringLiteral("empty"), BridgeObject::objectWithHostObject(nullptr));

    EXPECT_EQ(value(QStringLiteral("slide.onlyQuote")), Value(1.0));
    EXPECT_TRUE(value(QStringLiteral("slide.unknown")).isNothing());
    EXPECT_EQ(value(QStringLiteral("slide.child.deep")), Value(42.0)) << "a host value is wrapped in a bridge";
    EXPECT_EQ(value(QStringLiteral("slide.childBridge.deep")), Value(42.0));
    EXPECT_TRUE(value(QStringLiteral("plain.onlyQuote")).isNothing());
    EXPECT_TRUE(value(QStringLiteral("empty.onlyQuote")).isNothing());
    EXPECT_TRUE(value(QStringLiteral("slide.onlyQuote.more")).isNothing()) << "a number has no members";
    EXPECT_TRUE(value(QStringLiteral("\"text\".length")).isNothing());

    const auto bridge = BridgeObject::objectWithHostObject(host);
    // The subscript on a bridge gives the same answer as "." in a stylesheet.
    EXPECT_EQ((*bridge)[QStringLiteral("onlyQuote")], Value(1.0));
    environment.define(QStringLiteral("same"), bridge);
    EXPECT_EQ(value(QStringLiteral("same")), Value(bridge)) << "a bridge evaluates to itself";
}

TEST_F(Evaluate, ArraysMarkMissingElements)
{
    // An element that yields nothing becomes the null marker instead of being dropped, so 3 keeps
    // its index 2.
    const Value list = value(QStringLiteral("[1, missing, 3]"));
    // list() gives a null pointer for a value that is not a list, so it is checked before it is
    // dereferenced.
    ASSERT_NE(list.list(), nullptr);
    EXPECT_EQ(*list.list(), (ValueList {1.0, Value::null(), 3.0}));
    const Value nested = value(QStringLiteral("[[], [\"a\"]]"));
    EXPECT_EQ(nested, Value(ValueList {ValueList {}, ValueList {QStringLiteral("a")}}));
}

TEST_F(Evaluate, CallsReachOnlyBridgeFunctions)
{
    environment.define(QStringLiteral("two"), recorder(2));
    environment.define(QStringLiteral("tick"), recorder(0));

    // A bridge declared with two parameters receives all three arguments;
    // one that yields nothing arrives as the null marker.
    EXPECT_EQ(value(QStringLiteral("two(1, missing, \"x\")")), Value(1.0));
    // Asserted before the first entry is read, because indexing an empty vector is undefined.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (ValueList {1.0, Value::null(), QStringLiteral("x")}));

    // Calling a stylesheet function gives nothing without evaluating its arguments.
    calls.clear();
    // The recorder serves as a probe: had the argument been evaluated, an entry would appear in
    // calls. Here the callee is a stylesheet function; the lines below try an unknown name and a
    // text.
    EXPECT_TRUE(run(QStringLiteral("v = f(tick()), f = 1")).isNothing());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(value(QStringLiteral("missing(tick())")).isNothing());
    EXPECT_TRUE(value(QStringLiteral("\"text\"(tick())")).isNothing());
    EXPECT_TRUE(calls.empty());
}

TEST_F(Evaluate, BridgeFunctionReadingMissingArgumentsGetsNothing)
{
    environment.define(QStringLiteral("pick"),
        BridgeFunction::functionWithParameterCount(3, [](const ValueList& arguments) {
            // For pick(1) there is no third argument, and valueAt gives nothing for it instead of
            // reading past the end.
            return valueAt(arguments, 2);
        }));
    EXPECT_TRUE(value(QStringLiteral("pick(1)")).isNothing());
    EXPECT_EQ(value(QStringLiteral("pick(1, 2, 3)")), Value(3.0));
}

TEST_F(Evaluate, DictionariesNeedTheProgramsEvaluator)
{
    EXPECT_TRUE(value(QStringLiteral("{ size = 30 }")).isNothing());

    // An evaluator that sums its entries, evaluating them within the same
    // evaluation.
    environment.setDictionaryEvaluator(
        [](const DictionaryExpression& dictionary, const Environment& env, Evaluation& evaluation) {
            // Entries without a number count as 0. For { a = 1, b = 2 * 3 } the sum is 1 + 6 = 7,
            // whatever order the entries come in.
            double sum = 0;
            for (const ExpressionPtr& entry : dictionary.dictionary())
                sum += readAsNumber(evaluation.evaluate(*entry, env)).value_or(0);
            return Value(sum);
        });
    EXPECT_EQ(value(QStringLiteral("{ a = 1, b = 2 * 3 }")), Value(7.0));
}

TEST_F(Evaluate, FunctionsBindTheirParameters)
{
    // This run is needed for its side effects: it stores the parsed object, from which "f" is
    // fetched, and defines "z" in the environment.
    ASSERT_FALSE(run(QStringLiteral("v = 1, f x y = x * y + z, z = 100")).isNothing());
    environment.bind(QStringLiteral("x"), QStringLiteral("outer"));
    const auto f = object->functionWithName(QStringLiteral("f"));
    ASSERT_NE(f, nullptr);

    // The arguments bind x to 3 and y to 4, and z comes from the environment: 3 * 4 + 100 = 112.
    // The text "outer" bound to x must not be used; it would read as 0 and give 100.
    EXPECT_EQ(f->evaluateWithArguments({3.0, 4.0}, environment), Value(112.0));
    // The caller's environment keeps its own "x".
    EXPECT_EQ(std::get<Value>(*environment.entry(QStringLiteral("x"))), Value(QStringLiteral("outer")));
    // A parameter without an argument is nothing (read as 0 by "*"), even
    // where the caller's environment has that name.
    EXPECT_EQ(f->evaluateWithArguments({3.0}, environment), Value(100.0));
    // With no arguments both parameters are nothing, so the result is 0 * 0 + 100.
    EXPECT_EQ(f->evaluateWithArguments({}, environment), Value(100.0));
    // Arguments are bound as values, not evaluated again.
    const auto g = std::make_shared<StylesheetFunction>(QStringLiteral("g"),
        std::make_shared<VariableExpression>(QStringLiteral("a")), QStringList {QStringLiteral("a")});
    EXPECT_EQ(g->evaluateWithArguments(ValueList {Value(ValueList {1.0})}, environment), Value(ValueList {1.0}));
}

TEST_F(Evaluate, ObjectsFindFunctionsByName)
{
    EXPECT_EQ(run(QStringLiteral("v = 1, v = 2, w = v")), Value(1.0)) << "the first of two functions";
    // In the environment, the later definition replaced the earlier.
    EXPECT_EQ(object->evaluate(QStringLiteral("w"), environment), Value(2.0));
    // A missing function is no error: evaluating it gives nothing, and looking it up gives a null
    // pointer.
    EXPECT_TRUE(object->evaluate(QStringLiteral("absent"), environment).isNothing());
    EXPECT_EQ(object->functionWithName(QStringLiteral("absent")), nullptr);
}

} // namespace
