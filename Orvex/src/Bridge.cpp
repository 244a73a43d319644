#include "Orvex/Bridge.h"

namespace orvex {

// BridgeObject

std::shared_ptr<const BridgeObject> BridgeObject::objectWithHostObject(std::shared_ptr<const HostObject> object)
{
    return std::make_shared<BridgeObject>(std::move(object));
}

Value BridgeObject::operator[](const QString& key) const
{
    if (const auto* bridge = dynamic_cast<const StylesheetBridge*>(m_object.get()))
        return bridge->valueForStylesheetKey(key);
    return {};
}

sm::Hash BridgeObject::hash() const { return sm::Hash(reinterpret_cast<std::uintptr_t>(this)); }

// Only reached for distinct objects: bridges are equal only to themselves.
bool BridgeObject::hasEqualFields(const Expression&) const { return false; }

Value BridgeObject::evaluate(const Environment&, Evaluation&) const
{
    // A bridge made on the stack (not shared) cannot hand itself out.
    if (const auto self = weak_from_this().lock())
        return self;
    return {};
}

// BridgeFunction

std::shared_ptr<const BridgeFunction> BridgeFunction::functionWithParameterCount(unsigned parameterCount, Block block)
{
    return std::make_shared<BridgeFunction>(parameterCount, std::move(block));
}

sm::Hash BridgeFunction::hash() const { return sm::Hash(reinterpret_cast<std::uintptr_t>(this)); }

bool BridgeFunction::hasEqualFields(const Expression&) const { return false; }

Value BridgeFunction::evaluate(const Environment&, Evaluation&) const
{
    if (const auto self = weak_from_this().lock())
        return self;
    return {};
}

} // namespace orvex
