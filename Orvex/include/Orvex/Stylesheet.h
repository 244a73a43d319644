#pragma once
// The two structures above the expressions: a definition of a name, and a
// named block of definitions (the top-level objects of a stylesheet).

#include "Orvex/Expression.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvex {

// «name parameters… = body». As an environment entry it evaluates to its
// body (its parameters unbound); evaluateWithArguments binds them first.
class StylesheetFunction final : public Expression {
public:
    StylesheetFunction(QString name, ExpressionPtr body, QStringList parameters = {})
        : m_name(std::move(name)), m_body(std::move(body)), m_parameters(std::move(parameters)) {}

    const QString& name() const { return m_name; }
    const ExpressionPtr& body() const { return m_body; }
    const QStringList& parameters() const { return m_parameters; }

    // Evaluates the body, as one top-level evaluation, in a copy of the
    // environment where parameter i is bound to argument i. A parameter with
    // no argument is bound to nothing. The caller's environment is unchanged.
    Value evaluateWithArguments(const ValueList& arguments, const Environment& environment) const;

    QString className() const override { return QStringLiteral("StylesheetFunction"); }
    QString description() const override;
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    QString m_name;
    ExpressionPtr m_body;
    QStringList m_parameters;
};

using StylesheetFunctionPtr = std::shared_ptr<const StylesheetFunction>;

// «name { definition, … }». Not an expression: the program evaluates its
// functions by name.
class StylesheetObject final {
public:
    StylesheetObject(std::vector<StylesheetFunctionPtr> functions, QString name)
        : m_functions(std::move(functions)), m_name(std::move(name)) {}

    const std::vector<StylesheetFunctionPtr>& functions() const { return m_functions; }
    const QString& name() const { return m_name; }

    // The first function of that name in source order, or null.
    StylesheetFunctionPtr functionWithName(const QString& name) const;
    // That function evaluated with no arguments, or nothing when there is none.
    Value evaluate(const QString& name, const Environment& environment) const;

    QString description() const;
    sm::Hash hash() const;
    friend bool operator==(const StylesheetObject& a, const StylesheetObject& b);

private:
    std::vector<StylesheetFunctionPtr> m_functions;
    QString m_name;
};

using StylesheetObjectPtr = std::shared_ptr<const StylesheetObject>;
using StylesheetObjectList = std::vector<StylesheetObjectPtr>;

} // namespace orvex
