#pragma once
// How the program hands its own objects and functions to scripts. Both
// bridges evaluate to themselves and compare and hash by identity.

#include "Orvex/Expression.h"

#include <functional>
#include <memory>

namespace orvex {

// Exposes a host object's members to «name.member».
class BridgeObject final : public Expression, public std::enable_shared_from_this<BridgeObject> {
public:
    static std::shared_ptr<const BridgeObject> objectWithHostObject(std::shared_ptr<const HostObject> object);
    explicit BridgeObject(std::shared_ptr<const HostObject> object) : m_object(std::move(object)) {}

    // The wrapped host object; null when nothing is wrapped.
    const std::shared_ptr<const HostObject>& object() const { return m_object; }
    // Member access: the host's answer when it is a StylesheetBridge,
    // otherwise (and when nothing is wrapped) nothing.
    Value operator[](const QString& key) const;

    QString className() const override { return QStringLiteral("BridgeObject"); }
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    std::shared_ptr<const HostObject> m_object;
};

// A native function scripts can call. It receives every argument the script
// passed, whatever parameterCount says (read them with valueAt, since there
// may also be fewer).
class BridgeFunction final : public Expression, public std::enable_shared_from_this<BridgeFunction> {
public:
    using Block = std::function<Value(const ValueList& arguments)>;

    static std::shared_ptr<const BridgeFunction> functionWithParameterCount(unsigned parameterCount, Block block);
    BridgeFunction(unsigned parameterCount, Block block)
        : m_parameterCount(parameterCount), m_block(std::move(block)) {}

    unsigned parameterCount() const { return m_parameterCount; }
    const Block& block() const { return m_block; }

    QString className() const override { return QStringLiteral("BridgeFunction"); }
    sm::Hash hash() const override;

private:
    bool hasEqualFields(const Expression& other) const override;
    Value evaluate(const Environment&, Evaluation&) const override;
    unsigned m_parameterCount;
    Block m_block;
};

} // namespace orvex
