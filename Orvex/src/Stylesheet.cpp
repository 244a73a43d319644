/*
 * Runs the named functions of a stylesheet object on behalf of callers outside the expression
 * tree. evaluateWithArguments binds parameters and starts an Evaluation of its own, whereas
 * evaluate runs the body inside one already under way and binds none. Hashes and comparisons cover
 * names, parameters and bodies, so they follow content and not address.
 */
#include "Orvex/Stylesheet.h"

#include "Orvex/Environment.h"
#include "Orvex/Evaluation.h"

namespace orvex {

// StylesheetFunction

Value StylesheetFunction::evaluateWithArguments(const ValueList& arguments, const Environment& environment) const
{
    if (!m_body)
        return {};
    // The environment passed in is const, so the parameters are bound in a local copy that lasts
    // for this call.
    Environment local = environment;
    // The loop follows the parameters, not the arguments. With parameters a and b and the single
    // argument 5, a is 5 and b an empty Value, while surplus arguments are ignored.
    for (qsizetype i = 0; i < m_parameters.size(); ++i)
        local.bind(m_parameters[i], valueAt(arguments, std::size_t(i)));
    Evaluation evaluation(m_name);
    return evaluation.run(*m_body, local);
}

QString StylesheetFunction::description() const
{
    return QStringLiteral("<StylesheetFunction: %1(%2) = %3>")
        .arg(m_name, m_parameters.join(QStringLiteral(", ")), describe(m_body));
}

sm::Hash StylesheetFunction::hash() const
{
    sm::Hash parameters = 0;
    for (const QString& parameter : m_parameters)
        parameters = sm::combineHash(parameters, sm::hashValue(parameter));
    return sm::combineHash(sm::hashMembers(m_name, m_body), parameters);
}

bool StylesheetFunction::hasEqualFields(const Expression& other) const
{
    const auto& o = static_cast<const StylesheetFunction&>(other);
    return m_name == o.m_name && sameExpression(m_body, o.m_body) && m_parameters == o.m_parameters;
}

Value StylesheetFunction::evaluate(const Environment& environment, Evaluation& evaluation) const
{
    return m_body ? evaluation.evaluate(*m_body, environment) : Value();
}

// StylesheetObject

StylesheetFunctionPtr StylesheetObject::functionWithName(const QString& name) const
{
    // When two functions share a name, the first in the list wins. Null entries are skipped.
    for (const StylesheetFunctionPtr& function : m_functions)
        if (function && function->name() == name)
            return function;
    return nullptr;
}

Value StylesheetObject::evaluate(const QString& name, const Environment& environment) const
{
    const StylesheetFunctionPtr function = functionWithName(name);
    // No arguments are given, so any parameters the function has are bound to empty Values.
    return function ? function->evaluateWithArguments({}, environment) : Value();
}

QString StylesheetObject::description() const
{
    QStringList functions;
    for (const StylesheetFunctionPtr& function : m_functions)
        functions << describe(function);
    return QStringLiteral("<StylesheetObject: name=%1, self.functions=(%2)>")
        .arg(m_name, functions.join(QStringLiteral(", ")));
}

sm::Hash StylesheetObject::hash() const { return sm::hashMembers(m_functions, m_name); }

bool operator==(const StylesheetObject& a, const StylesheetObject& b)
{
    return a.m_name == b.m_name
        && std::equal(a.m_functions.begin(), a.m_functions.end(), b.m_functions.begin(), b.m_functions.end(),
            [](const StylesheetFunctionPtr& x, const StylesheetFunctionPtr& y) { return sameExpression(x, y); });
}

} // namespace orvex
