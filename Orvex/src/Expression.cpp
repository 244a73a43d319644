/*
 * Gives expression nodes structural equality and a fallback description, with null-tolerant
 * helpers for the pointers and lists that hold child nodes.
 */
#include "Orvex/Expression.h"

#include <typeinfo>

namespace orvex {

Expression::~Expression() = default;

QString Expression::description() const
{
    return QStringLiteral("<%1: 0x%2>").arg(className()).arg(quintptr(this), 0, 16);
}

bool operator==(const Expression& a, const Expression& b)
{
    if (&a == &b)
        return true;
    // The type test must come first, because the hasEqualFields overrides downcast with
    // static_cast.
    return typeid(a) == typeid(b) && a.hasEqualFields(b);
}

bool sameExpression(const ExpressionPtr& a, const ExpressionPtr& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

bool sameExpressions(const ExpressionList& a, const ExpressionList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameExpression);
}

QString describe(const ExpressionPtr& expression)
{
    return expression ? expression->description() : QStringLiteral("(null)");
}

} // namespace orvex
