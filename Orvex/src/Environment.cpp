/*
 * Keeps nodes and plain values in one hash, so define and bind overwrite each other's entries.
 */
#include "Orvex/Environment.h"

namespace orvex {

void Environment::define(const QString& name, ExpressionPtr expression)
{
    m_entries.insert(name, Entry(std::move(expression)));
}

void Environment::bind(const QString& name, Value value)
{
    m_entries.insert(name, Entry(std::move(value)));
}

const Environment::Entry* Environment::entry(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    // Points into the hash; a later define or bind may invalidate it.
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

} // namespace orvex
