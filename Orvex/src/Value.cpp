/*
 * Implements the tagged value that evaluation passes around, stored in m_data as one of several
 * alternatives. The typed getters answer only for the alternative held and otherwise come back
 * empty, so callers test the result and need not catch anything. Reading one kind as another is
 * left to readAsNumber, on which arithmetic relies.
 */
#include "Orvex/Value.h"

#include "SlidemillLib/TextScanner.h"

namespace orvex {

HostObject::~HostObject() = default;
StylesheetBridge::~StylesheetBridge() = default;

Value::Value(std::shared_ptr<const BridgeObject> bridge)
{
    // A null pointer leaves m_data at its default, so a missing bridge becomes an empty Value and
    // not a bridge that points nowhere. The two constructors below keep the same rule.
    if (bridge)
        m_data = std::move(bridge);
}

Value::Value(std::shared_ptr<const BridgeFunction> function)
{
    if (function)
        m_data = std::move(function);
}

Value::Value(std::shared_ptr<const HostObject> host)
{
    if (host)
        m_data = std::move(host);
}

Value Value::null()
{
    Value v;
    v.m_data = Null{};
    return v;
}

std::optional<double> Value::number() const
{
    if (const auto* d = std::get_if<double>(&m_data))
        return *d;
    return std::nullopt;
}

std::optional<QString> Value::text() const
{
    if (const auto* s = std::get_if<QString>(&m_data))
        return *s;
    return std::nullopt;
}

std::optional<QColor> Value::color() const
{
    if (const auto* c = std::get_if<QColor>(&m_data))
        return *c;
    return std::nullopt;
}

// The pointer refers into this Value, so it is usable only while the Value lives and keeps its
// list.
const ValueList* Value::list() const { return std::get_if<ValueList>(&m_data); }

std::shared_ptr<const BridgeObject> Value::bridgeObject() const
{
    if (const auto* p = std::get_if<std::shared_ptr<const BridgeObject>>(&m_data))
        return *p;
    return nullptr;
}

std::shared_ptr<const BridgeFunction> Value::bridgeFunction() const
{
    if (const auto* p = std::get_if<std::shared_ptr<const BridgeFunction>>(&m_data))
        return *p;
    return nullptr;
}

std::shared_ptr<const HostObject> Value::host() const
{
    if (const auto* p = std::get_if<std::shared_ptr<const HostObject>>(&m_data))
        return *p;
    return nullptr;
}

bool operator==(const Value& a, const Value& b)
{
    // Shared pointers compare by address, which is the identity we want.
    return a.m_data == b.m_data;
}

sm::Hash Value::hash() const
{
    // The kind is mixed in so that payloads of different kinds do not start from the same hash.
    const sm::Hash kind = sm::Hash(m_data.index());
    return std::visit(
        [kind](const auto& v) -> sm::Hash {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Nothing> || std::is_same_v<T, Null>) {
                return kind;
            } else if constexpr (std::is_same_v<T, ValueList>) {
                sm::Hash h = kind;
                // Items are hashed recursively, and an empty list hashes to its kind alone.
                for (const Value& item : v)
                    h = sm::combineHash(h, item.hash());
                return h;
            } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, QString> || std::is_same_v<T, QColor>) {
                return sm::combineHash(kind, sm::hashValue(v));
            } else {
                // Hashing the address agrees with operator==, which tells these objects apart by
                // identity.
                return sm::combineHash(kind, sm::Hash(reinterpret_cast<std::uintptr_t>(v.get())));
            }
        },
        m_data);
}

Value valueAt(const ValueList& list, std::size_t index)
{
    return index < list.size() ? list[index] : Value();
}

std::optional<double> readAsNumber(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Nothing:
        // Lets an unbound variable count as zero in arithmetic.
        return 0.0;
    case Value::Kind::Number:
        return value.number();
    case Value::Kind::Text: {
        // The leading decimal number, read without any locale.
        sm::TextScanner scanner(*value.text());
        // Text such as "12.5pt" reads as 12.5, and text with no leading number as 0, so text
        // always has a reading.
        return scanner.scanDouble().value_or(0.0);
    }
    // An explicit null lands here too, so unlike Nothing it does not count as zero.
    default:
        return std::nullopt;
    }
}

} // namespace orvex
