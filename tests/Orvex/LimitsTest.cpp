// Hostile stylesheets: self-reference, runaway chains, deep nesting and huge
// single tokens all finish quickly with nothing or an error.

#include "TestSupport.h"

#include "Orvex/Orvex.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>

using namespace orvex;

namespace {

// Generous, for a busy machine: the point is that these inputs end at all.
// Runaway recursion would crash, a hang never return, and a quadratic pass
// over a megabyte would take hours. Unoptimised sanitizer builds run the
// lexer's megabyte of one-character tokens some fifty times slower.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr qint64 kQuickly = 20000; // ms
#else
// Three minutes, nine times the limit for optimised builds. It applies when NDEBUG is not set or
// the address sanitizer is on.
constexpr qint64 kQuickly = 180000; // ms
#endif

// Collects the warnings logged while it lives.
class WarningCollector {
public:
    // The pointer is set before the handler is installed, so the handler finds its collector from
    // the first message on.
    WarningCollector() { s_current = this, m_previous = qInstallMessageHandler(&handle); }
    // Puts the previous handler back before clearing the pointer, in the reverse order of the
    // constructor.
    ~WarningCollector() { qInstallMessageHandler(m_previous), s_current = nullptr; }
    QStringList warnings;

private:
    // Qt takes a plain function pointer here, so the handler is static and finds its object
    // through s_current. Messages of other types are dropped while a collector lives, not passed
    // on to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && s_current)
            s_current->warnings << message;
    }
    // There is one slot for the whole process, so collectors must not overlap: a second one would
    // take over the messages and clear the slot when it ends.
    static inline WarningCollector* s_current = nullptr;
    QtMessageHandler m_previous;
};

// Evaluates "v" of «s { definitions }» with every definition in scope.
Value evaluate(const QString& definitions)
{
    ParseError error;
    const auto objects = StylesheetParser(QStringLiteral("s { %1 }").arg(definitions)).parse(&error);
    EXPECT_TRUE(objects.has_value()) << error.message.toStdString();
    if (!objects)
        return {};
    // Built anew on each call, so definitions from one case cannot be seen by the next.
    Environment environment;
    for (const auto& function : objects->front()->functions())
        environment.define(function->name(), function);
    return objects->front()->evaluate(QStringLiteral("v"), environment);
}

// «v = a1, a1 = a2, …, a(n-1) = an, an = last»
QString chain(int n, const QString& step, const QString& last)
{
    // For example, n = 3 with the step "NEXT * NEXT" and the last body "2" gives "v = a1, a1 = a2
    // * a2, a2 = a3 * a3, a3 = 2". Every NEXT in the step is replaced. The step is copied first,
    // because replace changes the string it is called on.
    QStringList definitions {QStringLiteral("v = a1")};
    for (int i = 1; i < n; ++i)
        definitions << QStringLiteral("a%1 = %2").arg(i).arg(QString(step).replace(QStringLiteral("NEXT"), QStringLiteral("a%1").arg(i + 1)));
    definitions << QStringLiteral("a%1 = %2").arg(n).arg(last);
    return definitions.join(QStringLiteral(", "));
}

struct RunawayCase {
    const char* what;
    QString definitions;
};

TEST(EvaluationLimits, RunawayDefinitionsGiveNothingAndWarn)
{
    // The self references never end by themselves. The doubling chains are finite but just as
    // hopeless: with 40 names each step doubles the uses of the next, so a40 would be evaluated
    // 2^39 times.
    const RunawayCase cases[] = {
        {"self reference", QStringLiteral("v = v")},
        {"self reference in arithmetic", QStringLiteral("v = v * 2 + 1")},
        {"mutual reference", QStringLiteral("v = w, w = v")},
        {"doubling chain", chain(40, QStringLiteral("NEXT * NEXT"), QStringLiteral("2"))},
        {"doubling through arrays", chain(40, QStringLiteral("[NEXT, NEXT]"), QStringLiteral("1"))},
        {"self reference through a member", QStringLiteral("v = v.x")},
    };
    for (const RunawayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Created for each case, so the count of warnings starts at zero every time.
        WarningCollector collector;
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(evaluate(c.definitions).isNothing());
        EXPECT_LT(timer.elapsed(), kQuickly);
        // One warning for the whole evaluation, however many branches were cut short. It names
        // "v", the function the evaluation started from, not the one where it stopped.
        ASSERT_EQ(collector.warnings.size(), 1);
        EXPECT_TRUE(collector.warnings[0].startsWith(QStringLiteral("Stopped evaluating \"v\"")))
            << collector.warnings[0].toStdString();
    }
}

TEST(EvaluationLimits, DeepButFiniteChainsStillWork)
{
    WarningCollector collector;
    // Each hop costs two levels (the name and the function's body).
    EXPECT_EQ(evaluate(chain(50, QStringLiteral("NEXT"), QStringLiteral("7"))), Value(7.0));
    // Wide but shallow: 2^14 leaves, within the step budget.
    EXPECT_EQ(evaluate(chain(15, QStringLiteral("NEXT + NEXT"), QStringLiteral("1"))), Value(16384.0));
    // Checked before the last chain, which runs into the limit and would add a warning of its own.
    EXPECT_TRUE(collector.warnings.isEmpty());
    // At two levels a hop, 80 hops need about 160 levels, while the 50 hops above needed about
    // 100. The depth limit lies between the two.
    EXPECT_TRUE(evaluate(chain(80, QStringLiteral("NEXT"), QStringLiteral("7"))).isNothing());
}

TEST(EvaluationLimits, EachTopLevelEvaluationHasItsOwnBudget)
{
    const auto parsed = StylesheetParser(QStringLiteral("s { loop = loop, ok = 1 }")).parse();
    ASSERT_TRUE(parsed);
    Environment environment;
    for (const auto& function : parsed->front()->functions())
        environment.define(function->name(), function);
    // Catches the warning that "loop" is expected to log, which keeps it out of the test's output.
    WarningCollector collector;
    EXPECT_TRUE(parsed->front()->evaluate(QStringLiteral("loop"), environment).isNothing());
    // Evaluated after the runaway, with the same object and environment: if the spent budget
    // carried over, this would give nothing instead of 1.
    EXPECT_EQ(parsed->front()->evaluate(QStringLiteral("ok"), environment), Value(1.0));
}

QString repeated(const QString& piece, int times)
{
    QString s;
    // Reserves the full length up front, so a string of a million pieces is built without repeated
    // reallocation.
    s.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// The message is compared in full, so a case passes only when parsing fails for the expected
// reason.
struct HostileSource {
    const char* what;
    QString source;
    const char* message;
};

TEST(ParserLimits, HostileSourcesFailQuickly)
{
    const int deep = 10000;
    const QString tooDeep = QStringLiteral("Nested more than 128 levels deep");
    // Nesting is limited for brackets, calls and dictionaries, but also for a chain of members
    // such as a.b.b, which has no brackets at all. "deep objects" never gets to nest: inside the
    // first object the second "s" is read as a definition's name, so "=" is expected next. The
    // megabyte of nines is too large for a double and is reported as the largest finite one. The
    // huge string lacks its closing quote, which the lexer accepts, so the parser is the one to
    // reject it.
    const HostileSource cases[] = {
        {"deep arrays", QStringLiteral("s { v = ") + repeated(QStringLiteral("["), deep), "Nested more than 128 levels deep"},
        {"deep closed arrays",
            QStringLiteral("s { v = ") + repeated(QStringLiteral("["), deep) + repeated(QStringLiteral("]"), deep) + QStringLiteral(" }"),
            "Nested more than 128 levels deep"},
        {"deep dictionaries", QStringLiteral("s { v = ") + repeated(QStringLiteral("{ a = "), deep), "Nested more than 128 levels deep"},
        {"deep calls", QStringLiteral("s { v = ") + repeated(QStringLiteral("f("), deep), "Nested more than 128 levels deep"},
        {"long member chain", QStringLiteral("s { v = a") + repeated(QStringLiteral(".b"), deep) + QStringLiteral(" }"),
            "Nested more than 128 levels deep"},
        {"deep objects", repeated(QStringLiteral("s { "), deep), "Expected \"=\", found \"{\""},
        {"one huge identifier", repeated(QStringLiteral("a"), 1 << 20), "Expected \"{\", found the end of the stylesheet"},
        {"one huge string", QStringLiteral("\"") + repeated(QStringLiteral("x"), 1 << 20),
            "Expected an object name, found a string"},
        {"a megabyte of braces", repeated(QStringLiteral("{"), 1 << 20), "Expected an object name, found \"{\""},
        {"a megabyte of digits", repeated(QStringLiteral("9"), 1 << 20), "Expected an object name, found number 1.7976931348623157e+308"},
        {"a megabyte of operators", repeated(QStringLiteral(".,{}()|=:*+/-[]"), 1 << 16), "Expected an object name, found \".\""},
    };
    for (const HostileSource& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        // Started before the parser is built, so the time covers both constructing it from the
        // source and parsing.
        timer.start();
        ParseError error;
        EXPECT_FALSE(StylesheetParser(c.source).parse(&error).has_value());
        EXPECT_EQ(error.message.toStdString(), c.message);
        EXPECT_LT(timer.elapsed(), kQuickly);
    }
}

TEST(ParserLimits, NestingUpToTheLimitParses)
{
    // The definition's body is one level, so 127 brackets fit.
    const int fits = StylesheetParser::kMaxNesting - 1;
    const QString ok = QStringLiteral("s { v = ") + repeated(QStringLiteral("["), fits) + repeated(QStringLiteral("]"), fits) + QStringLiteral(" }");
    EXPECT_TRUE(StylesheetParser(ok).parse().has_value());
    // One bracket more than fits: 128 brackets and the body's own level make 129.
    const QString over = QStringLiteral("s { v = ") + repeated(QStringLiteral("["), fits + 1) + repeated(QStringLiteral("]"), fits + 1) + QStringLiteral(" }");
    ParseError error;
    EXPECT_FALSE(StylesheetParser(over).parse(&error).has_value());
    // Offsets count from 0 and "s { v = " takes 8 characters, so the first bracket is at 8. The
    // 128th, the first one too deep, is at 8 + 127 = 135.
    EXPECT_EQ(error.location, 8 + fits) << "at the bracket one too deep";
}

} // namespace
