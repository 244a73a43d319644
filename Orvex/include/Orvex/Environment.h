#pragma once
// The names an expression is evaluated among. An entry is either a node that
// is evaluated again, in the same environment, each time its name is used (a
// StylesheetFunction, a bridge), or a plain value bound to the name (a
// constant, or a function's argument), which is used as it stands.
//
// The language leaves the evaluation of dictionary literals to the program:
// an environment carries the evaluator the program supplies, and a dictionary
// evaluated without one gives nothing. The evaluator must evaluate the
// entries through the Evaluation it is given (evaluation.evaluate(entry,
// environment)), so that the depth limit and step budget cover them:
// «a = { k = a }» is a cycle too.

#include "Orvex/Expression.h"
#include "Orvex/Value.h"

#include <QHash>
#include <QString>

#include <functional>
#include <variant>

namespace orvex {

class DictionaryExpression;
class Evaluation;

using DictionaryEvaluator =
    std::function<Value(const DictionaryExpression&, const Environment&, Evaluation&)>;

class Environment {
public:
    using Entry = std::variant<ExpressionPtr, Value>;

    // Replaces any entry of that name.
    void define(const QString& name, ExpressionPtr expression);
    void bind(const QString& name, Value value);
    // The entry, or null when the name is not defined.
    const Entry* entry(const QString& name) const;
    qsizetype size() const { return m_entries.size(); }

    void setDictionaryEvaluator(DictionaryEvaluator evaluator) { m_dictionaryEvaluator = std::move(evaluator); }
    const DictionaryEvaluator& dictionaryEvaluator() const { return m_dictionaryEvaluator; }

private:
    QHash<QString, Entry> m_entries;
    DictionaryEvaluator m_dictionaryEvaluator;
};

} // namespace orvex
