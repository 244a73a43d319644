// Feeds arbitrary text to the stylesheet lexer and parser, then evaluates
// every definition of every object among host bridges, native functions and
// a dictionary evaluator, and exercises equality, hashing and descriptions.
// Input is UTF-8, except that a leading 0x01 byte makes the rest raw UTF-16,
// so that unpaired surrogates and odd code units reach the lexer too.
//
// Replay a crash: ./orvex_fuzzer crash-file

#include "Orvex/Orvex.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace orvex;

namespace {

// A host with a few members, some of them hosts again, one of them itself.
class FuzzHost final : public HostObject, public StylesheetBridge, public std::enable_shared_from_this<FuzzHost> {
public:
    Value valueForStylesheetKey(const QString& key) const override
    {
        if (key == QLatin1String("onlyQuote"))
            return 1.0;
        if (key == QLatin1String("name"))
            return QStringLiteral("host");
        if (key == QLatin1String("colors"))
            return ValueList {QColor(Qt::red), Value::null()};
        if (key == QLatin1String("self"))
            return Value(std::shared_ptr<const HostObject>(shared_from_this()));
        if (key == QLatin1String("bridge"))
            return Value(BridgeObject::objectWithHostObject(shared_from_this()));
        return {};
    }
};

Environment makeEnvironment(const StylesheetObject& object)
{
    Environment environment;
    const auto host = std::make_shared<FuzzHost>();
    environment.define(QStringLiteral("slide"), BridgeObject::objectWithHostObject(host));
    environment.define(QStringLiteral("nobody"), BridgeObject::objectWithHostObject(nullptr));
    // Like the custom themes' functions: they read arguments that may be missing.
    environment.define(QStringLiteral("update"),
        BridgeFunction::functionWithParameterCount(2, [](const ValueList& arguments) {
            const Value second = valueAt(arguments, 1);
            return second.isNothing() || second.isNull() ? valueAt(arguments, 0) : second;
        }));
    environment.define(QStringLiteral("if"),
        BridgeFunction::functionWithParameterCount(3, [](const ValueList& arguments) {
            const bool condition = readAsNumber(valueAt(arguments, 0)).value_or(0) != 0;
            return valueAt(arguments, condition ? 1 : 2);
        }));
    environment.bind(QStringLiteral("bold"), 2.0);
    environment.bind(QStringLiteral("text"), QStringLiteral(" 12.5pt"));
    environment.bind(QStringLiteral("list"), ValueList {1.0, Value::null()});
    environment.setDictionaryEvaluator(
        [](const DictionaryExpression& dictionary, const Environment& env, Evaluation& evaluation) {
            ValueList values;
            for (const ExpressionPtr& entry : dictionary.dictionary())
                values.push_back(entry ? evaluation.evaluate(*entry, env) : Value());
            return Value(std::move(values));
        });
    for (const auto& function : object.functions())
        environment.define(function->name(), function);
    return environment;
}

QString decode(const std::uint8_t* data, std::size_t size)
{
    if (size > 0 && data[0] == 0x01) {
        QString text(qsizetype((size - 1) / 2), Qt::Uninitialized);
        std::memcpy(text.data(), data + 1, std::size_t(text.size()) * sizeof(QChar));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The limits log a warning every time they stop a runaway evaluation.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("slidemill.orvex.warning=false"));
        return true;
    }();
    (void)quiet;

    const QString source = decode(data, size);
    StylesheetParser parser(source);
    ParseError error;
    const auto objects = parser.parse(&error);
    // Token offsets rise through the source and end at its length.
    if (const auto& tokens = parser.tokens()) {
        for (qsizetype i = 0; i < tokens->count(); ++i)
            if (tokens->sourceLocationOfTokenAtIndex(i) >= source.size()
                || tokens->sourceLocationOfTokenAtIndex(i) > tokens->sourceLocationOfTokenAtIndex(i + 1))
                __builtin_trap();
    }
    if (!objects) {
        if (error.location < 0 || error.location > source.size() || error.message.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (objects->empty())
        __builtin_trap(); // a stylesheet has at least one object

    // Parsing the same text again gives an equal tree.
    const auto again = StylesheetParser(source).parse();
    if (!again || again->size() != objects->size())
        __builtin_trap();
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const StylesheetObject& object = *(*objects)[i];
        if (!(object == *(*again)[i]) || object.hash() != (*again)[i]->hash())
            __builtin_trap();
        (void)object.description();

        const Environment environment = makeEnvironment(object);
        for (const auto& function : object.functions()) {
            const Value value = object.evaluate(function->name(), environment);
            (void)value.description();
            (void)value.hash();
            (void)function->evaluateWithArguments({1.0, QStringLiteral("2"), Value::null()}, environment);
        }
    }
    return 0;
}
