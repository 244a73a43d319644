#pragma once
// The nodes that compute: names, binary operators (member access among them)
// and calls.

#include "Orvex/Expression.h"

#include <QString>

namespace orvex {

// A name; evaluates to its environment entry, evaluated anew at every use
// (nothing is cached), or to nothing when the name is not defined.
class VariableExpression final : public Expression {
public:
    explicit VariableExpression(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

    QString className() const override { return QStringLiteral("VariableExpression"); }
    QString description() const override;
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    QString m_name;
};

// «lhs op rhs». The left operand is evaluated first.
// "." is member access: the right operand is a VariableExpression of which
// only the name is used; the left value is asked for that member through its
// host's StylesheetBridge, and anything else gives nothing.
// "*", "/", "+", "-" read both values as numbers (readAsNumber) and give the
// product, quotient, sum or difference; an operand with no numeric reading
// and a division by zero give nothing. Any other operator gives nothing.
class BinaryExpression final : public Expression {
public:
    BinaryExpression(QString op, ExpressionPtr lhs, ExpressionPtr rhs)
        : m_operator(std::move(op)), m_lhs(std::move(lhs)), m_rhs(std::move(rhs)) {}
    const QString& op() const { return m_operator; }
    const ExpressionPtr& lhs() const { return m_lhs; }
    const ExpressionPtr& rhs() const { return m_rhs; }

    QString className() const override { return QStringLiteral("BinaryExpression"); }
    QString description() const override;
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    Value memberAccess(const Environment&, Evaluation&) const;
    Value arithmetic(const Environment&, Evaluation&) const;
    QString m_operator;
    ExpressionPtr m_lhs;
    ExpressionPtr m_rhs;
};

// «callee(arguments…)». Only a BridgeFunction can be called: its arguments
// are evaluated in order (nothing becomes the null marker) and all of them
// are handed to it, however many it declares. Calling anything else gives
// nothing without evaluating the arguments.
class FunctionCallExpression final : public Expression {
public:
    FunctionCallExpression(ExpressionPtr lhs, ExpressionList arguments)
        : m_lhs(std::move(lhs)), m_arguments(std::move(arguments)) {}
    const ExpressionPtr& lhs() const { return m_lhs; }
    const ExpressionList& arguments() const { return m_arguments; }

    QString className() const override { return QStringLiteral("FunctionCallExpression"); }
    QString description() const override;
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    ExpressionPtr m_lhs;
    ExpressionList m_arguments;
};

} // namespace orvex
