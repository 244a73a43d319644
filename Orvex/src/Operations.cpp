/*
 * Evaluates variables, binary operators and function calls by passing child nodes to the
 * Evaluation handed down. The "." operator becomes a member lookup on a bridge or host, while the
 * four arithmetic signs work on operands read as numbers. An unbound name, an operand with no
 * numeric reading or a callee that is no function gives an empty Value instead of an error.
 */
#include "Orvex/Operations.h"

#include "Orvex/Bridge.h"
#include "Orvex/Environment.h"
#include "Orvex/Evaluation.h"

#include <QStringList>

namespace orvex {

// VariableExpression

QString VariableExpression::description() const
{
    return QStringLiteral("<VariableExpression: %1>").arg(m_name);
}

sm::Hash VariableExpression::hash() const { return sm::hashMembers(m_name); }

bool VariableExpression::hasEqualFields(const Expression& other) const
{
    return m_name == static_cast<const VariableExpression&>(other).m_name;
}

Value VariableExpression::evaluate(const Environment& environment, Evaluation& evaluation) const
{
    const Environment::Entry* entry = environment.entry(m_name);
    if (!entry)
        return {};
    if (const auto* value = std::get_if<Value>(entry))
        return *value;
    // An entry that is no finished value is an expression. It is evaluated with the environment of
    // this lookup, so names inside it resolve where the variable is used.
    const ExpressionPtr& expression = std::get<ExpressionPtr>(*entry);
    return expression ? evaluation.evaluate(*expression, environment) : Value();
}

// BinaryExpression

QString BinaryExpression::description() const
{
    return QStringLiteral("<BinaryExpression: (%1) %2 (%3)>").arg(describe(m_lhs), m_operator, describe(m_rhs));
}

sm::Hash BinaryExpression::hash() const { return sm::hashMembers(m_operator, m_lhs, m_rhs); }

bool BinaryExpression::hasEqualFields(const Expression& other) const
{
    const auto& o = static_cast<const BinaryExpression&>(other);
    return m_operator == o.m_operator && sameExpression(m_lhs, o.m_lhs) && sameExpression(m_rhs, o.m_rhs);
}

Value BinaryExpression::evaluate(const Environment& environment, Evaluation& evaluation) const
{
    if (m_operator == QLatin1String("."))
        return memberAccess(environment, evaluation);
    return arithmetic(environment, evaluation);
}

Value BinaryExpression::memberAccess(const Environment& environment, Evaluation& evaluation) const
{
    const Value object = m_lhs ? evaluation.evaluate(*m_lhs, environment) : Value();
    // The right side is not evaluated: it must be a plain variable node, and its name serves as
    // the key. In a.b, a variable b in the environment therefore has no influence.
    const auto* member = dynamic_cast<const VariableExpression*>(m_rhs.get());
    if (!member)
        return {};
    // A value that is not a bridge is asked through a bridge of its own; only
    // hosts answer, so that comes down to asking the host directly.
    if (const auto bridge = object.bridgeObject())
        return (*bridge)[member->name()];
    return BridgeObject(object.host())[member->name()];
}

Value BinaryExpression::arithmetic(const Environment& environment, Evaluation& evaluation) const
{
    enum class Op { Multiply, Divide, Add, Subtract };
    Op op;
    // The operator is settled before the operands, so an unknown one returns without evaluating
    // either side.
    if (m_operator == QLatin1String("*"))
        op = Op::Multiply;
    else if (m_operator == QLatin1String("/"))
        op = Op::Divide;
    else if (m_operator == QLatin1String("+"))
        op = Op::Add;
    else if (m_operator == QLatin1String("-"))
        op = Op::Subtract;
    else
        return {};

    const Value left = m_lhs ? evaluation.evaluate(*m_lhs, environment) : Value();
    const Value right = m_rhs ? evaluation.evaluate(*m_rhs, environment) : Value();
    // An empty operand reads as 0 and text as its leading number, so x + 2 with x unbound gives 2.
    // A colour or a list has no reading and makes the whole result empty.
    const std::optional<double> a = readAsNumber(left);
    const std::optional<double> b = readAsNumber(right);
    if (!a || !b)
        return {};
    switch (op) {
    case Op::Multiply:
        return *a * *b;
    case Op::Divide:
        // Negative zero compares equal to 0 and is caught as well. An empty divisor also ends
        // here, since it was read as 0, so 5 / x with x unbound gives nothing.
        if (*b == 0)
            return {};
        return *a / *b;
    case Op::Add:
        return *a + *b;
    case Op::Subtract:
        return *a - *b;
    }
    return {};
}

// FunctionCallExpression

QString FunctionCallExpression::description() const
{
    QStringList arguments;
    for (const ExpressionPtr& argument : m_arguments)
        arguments << describe(argument);
    return QStringLiteral("<FunctionCallExpression: %1(%2)>").arg(describe(m_lhs), arguments.join(QLatin1Char(',')));
}

sm::Hash FunctionCallExpression::hash() const { return sm::hashMembers(m_lhs, m_arguments); }

bool FunctionCallExpression::hasEqualFields(const Expression& other) const
{
    const auto& o = static_cast<const FunctionCallExpression&>(other);
    return sameExpression(m_lhs, o.m_lhs) && sameExpressions(m_arguments, o.m_arguments);
}

Value FunctionCallExpression::evaluate(const Environment& environment, Evaluation& evaluation) const
{
    const Value callee = m_lhs ? evaluation.evaluate(*m_lhs, environment) : Value();
    // The callee is checked before any argument is evaluated, so calling something that is no
    // function costs no argument work.
    const auto function = callee.bridgeFunction();
    if (!function)
        return {};
    ValueList arguments;
    arguments.reserve(m_arguments.size());
    for (const ExpressionPtr& argument : m_arguments) {
        Value value = argument ? evaluation.evaluate(*argument, environment) : Value();
        // Nothing is turned into null so that the function still receives one value per written
        // argument, each at its own position.
        arguments.push_back(value.isNothing() ? Value::null() : std::move(value));
    }
    // A stopped evaluation gives nothing anyway; spare the host the call.
    if (evaluation.stopped() || !function->block())
        return {};
    return function->block()(arguments);
}

} // namespace orvex
