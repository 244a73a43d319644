#pragma once
// The literal nodes: numbers, texts, colours, arrays and dictionaries.

#include "Orvex/Expression.h"

#include <QMap>
#include <QString>

#include <optional>

namespace orvex {

// A number; it evaluates to itself. Compares and hashes by its value alone,
// so 1 and 1.0 are the same node.
class NumericExpression final : public Expression {
public:
    explicit NumericExpression(double number) : m_number(number) {}
    double number() const { return m_number; }

    QString className() const override { return QStringLiteral("NumericExpression"); }
    QString description() const override;
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    double m_number;
};

// Text between double quotes; it evaluates to the text. A literal whose
// quotes enclose nothing has no value and evaluates to nothing.
class StringLiteral final : public Expression {
public:
    explicit StringLiteral(std::optional<QString> value) : m_value(std::move(value)) {}
    const std::optional<QString>& value() const { return m_value; }

    QString className() const override { return QStringLiteral("StringLiteral"); }
    QString description() const override;
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    std::optional<QString> m_value;
};

// A colour written «#RRGGBB»; holds the six digits without the "#" and
// evaluates to the opaque sRGB colour they name.
class ColorLiteral final : public Expression {
public:
    explicit ColorLiteral(QString string) : m_string(std::move(string)) {}
    const QString& string() const { return m_string; }

    QString className() const override { return QStringLiteral("ColorLiteral"); }
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    QString m_string;
};

// «[a, b, c]»; evaluates to the list of the elements' values, an element
// that yields nothing standing as the null marker.
class ArrayLiteral final : public Expression {
public:
    explicit ArrayLiteral(ExpressionList array) : m_array(std::move(array)) {}
    const ExpressionList& array() const { return m_array; }

    QString className() const override { return QStringLiteral("ArrayLiteral"); }
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    ExpressionList m_array;
};

// «{ key = expression, … }», unevaluated. The program decides what a
// dictionary means (custom themes make text styles of them) through the
// environment's dictionary evaluator; without one it evaluates to nothing.
class DictionaryExpression final : public Expression {
public:
    using Map = QMap<QString, ExpressionPtr>;
    explicit DictionaryExpression(Map dictionary) : m_dictionary(std::move(dictionary)) {}
    const Map& dictionary() const { return m_dictionary; }

    QString className() const override { return QStringLiteral("DictionaryExpression"); }
    QString description() const override;
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    Map m_dictionary;
};

} // namespace orvex
