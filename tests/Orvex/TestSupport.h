#pragma once
// Expression trees written compactly, so that a test states a whole tree in
// one string: 1, x, "text", #FFAA00, [a, b], {k=v; …}, (l op r), f(a, b);
// and values printed readably in failures.

#include "Orvex/Bridge.h"
#include "Orvex/Literals.h"
#include "Orvex/Operations.h"
#include "Orvex/Stylesheet.h"

#include <QLocale>
#include <QStringList>

#include <ostream>

namespace orvex {

// So that a failing EXPECT_EQ on values prints them readably.
inline void PrintTo(const Value& value, std::ostream* out) { *out << value.description().toStdString(); }

namespace test {

inline QString dumpTree(const ExpressionPtr& e)
{
    if (!e)
        return QStringLiteral("null");
    if (const auto* n = dynamic_cast<const NumericExpression*>(e.get()))
        return QString::number(n->number(), 'g', QLocale::FloatingPointShortest);
    if (const auto* v = dynamic_cast<const VariableExpression*>(e.get()))
        return v->name();
    if (const auto* s = dynamic_cast<const StringLiteral*>(e.get()))
        return s->value() ? QLatin1Char('"') + *s->value() + QLatin1Char('"') : QStringLiteral("\"(none)\"");
    if (const auto* c = dynamic_cast<const ColorLiteral*>(e.get()))
        return QLatin1Char('#') + c->string();
    auto list = [](const ExpressionList& items) {
        QStringList parts;
        for (const auto& item : items)
            parts << dumpTree(item);
        return parts.join(QStringLiteral(", "));
    };
    if (const auto* a = dynamic_cast<const ArrayLiteral*>(e.get()))
        return QLatin1Char('[') + list(a->array()) + QLatin1Char(']');
    if (const auto* d = dynamic_cast<const DictionaryExpression*>(e.get())) {
        QStringList parts;
        for (auto it = d->dictionary().cbegin(); it != d->dictionary().cend(); ++it)
            parts << it.key() + QLatin1Char('=') + dumpTree(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral("; ")) + QLatin1Char('}');
    }
    if (const auto* b = dynamic_cast<const BinaryExpression*>(e.get()))
        return QStringLiteral("(%1 %2 %3)").arg(dumpTree(b->lhs()), b->op(), dumpTree(b->rhs()));
    if (const auto* f = dynamic_cast<const FunctionCallExpression*>(e.get()))
        return dumpTree(f->lhs()) + QLatin1Char('(') + list(f->arguments()) + QLatin1Char(')');
    return e->description();
}

} // namespace test
} // namespace orvex
