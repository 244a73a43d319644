/*
 * Evaluates the literal forms of the stylesheet language and gives each a hash and a field
 * comparison. Numbers, strings and colours ignore the environment, arrays evaluate their elements
 * through the Evaluation passed down, and dictionaries hand themselves to an evaluator found in
 * the environment. The field comparisons downcast unchecked, so they rely on operator== having
 * matched the dynamic types first.
 */
#include "Orvex/Literals.h"

#include "Orvex/Environment.h"
#include "Orvex/Evaluation.h"

#include "SlidemillLib/Color.h"

#include <QStringList>

#include "NumberText.h"

namespace orvex {

// NumericExpression

QString NumericExpression::description() const
{
    return QStringLiteral("<NumericExpression: %1>").arg(numberText(m_number));
}

sm::Hash NumericExpression::hash() const { return sm::hashMembers(m_number); }

bool NumericExpression::hasEqualFields(const Expression& other) const
{
    return m_number == static_cast<const NumericExpression&>(other).m_number;
}

Value NumericExpression::evaluate(const Environment&, Evaluation&) const { return m_number; }

// StringLiteral

QString StringLiteral::description() const
{
    return QStringLiteral("<StringLiteral: %1>").arg(m_value.value_or(QStringLiteral("(null)")));
}

sm::Hash StringLiteral::hash() const { return sm::hashMembers(m_value); }

bool StringLiteral::hasEqualFields(const Expression& other) const
{
    return m_value == static_cast<const StringLiteral&>(other).m_value;
}

Value StringLiteral::evaluate(const Environment&, Evaluation&) const
{
    // A literal that has no text evaluates to an empty Value, which is distinct from one holding
    // an empty string.
    return m_value ? Value(*m_value) : Value();
}

// ColorLiteral

sm::Hash ColorLiteral::hash() const { return sm::hashMembers(m_string); }

bool ColorLiteral::hasEqualFields(const Expression& other) const
{
    return m_string == static_cast<const ColorLiteral&>(other).m_string;
}

Value ColorLiteral::evaluate(const Environment&, Evaluation&) const
{
    return sm::colorWithHexColorString(m_string);
}

// ArrayLiteral

sm::Hash ArrayLiteral::hash() const { return sm::hashMembers(m_array); }

bool ArrayLiteral::hasEqualFields(const Expression& other) const
{
    return sameExpressions(m_array, static_cast<const ArrayLiteral&>(other).m_array);
}

Value ArrayLiteral::evaluate(const Environment& environment, Evaluation& evaluation) const
{
    ValueList values;
    values.reserve(m_array.size());
    for (const ExpressionPtr& element : m_array) {
        Value value = element ? evaluation.evaluate(*element, environment) : Value();
        // An element that yields nothing becomes an explicit null and keeps its place: [1, x, 3]
        // with x unbound gives the three values 1, null, 3.
        values.push_back(value.isNothing() ? Value::null() : std::move(value));
    }
    return values;
}

// DictionaryExpression

QString DictionaryExpression::description() const
{
    QStringList entries;
    for (auto it = m_dictionary.cbegin(); it != m_dictionary.cend(); ++it)
        entries << QStringLiteral("%1 = %2").arg(it.key(), describe(it.value()));
    return QStringLiteral("<DictionaryExpression: {%1}>").arg(entries.join(QStringLiteral("; ")));
}

sm::Hash DictionaryExpression::hash() const
{
    // The map is ordered by key, so equal maps hash alike.
    sm::Hash h = 0;
    for (auto it = m_dictionary.cbegin(); it != m_dictionary.cend(); ++it)
        h = sm::combineHash(sm::combineHash(h, sm::hashValue(it.key())), sm::hashValue(it.value()));
    return sm::combineHash(0, h);
}

bool DictionaryExpression::hasEqualFields(const Expression& other) const
{
    const Map& theirs = static_cast<const DictionaryExpression&>(other).m_dictionary;
    if (m_dictionary.size() != theirs.size())
        return false;
    // Key order and the size check above let both maps be walked in step, and b cannot run past
    // its end. {p = 1, q = 2} against {p = 1, r = 2} stops at the second key.
    for (auto a = m_dictionary.cbegin(), b = theirs.cbegin(); a != m_dictionary.cend(); ++a, ++b)
        if (a.key() != b.key() || !sameExpression(a.value(), b.value()))
            return false;
    return true;
}

Value DictionaryExpression::evaluate(const Environment& environment, Evaluation& evaluation) const
{
    // The evaluator receives the dictionary unevaluated and decides itself what to do with the
    // entries. Without one, a dictionary evaluates to nothing.
    if (const DictionaryEvaluator& evaluator = environment.dictionaryEvaluator())
        return evaluator(*this, environment, evaluation);
    return {};
}

} // namespace orvex
