#pragma once
// The values a stylesheet evaluates to, and the host objects through which
// the program hands its own things to scripts.
//
// A value is nothing, the null marker (a list element or bridge argument that
// yielded nothing), a number, a text, a colour, a list, a bridge object, a
// bridge function or a host object. Bridges and hosts are shared by pointer;
// a list holds its values.

#include "SlidemillLib/Hash.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace orvex {

class BridgeObject;
class BridgeFunction;
class Value;

using ValueList = std::vector<Value>;

// Anything the program hands to scripts (a slide, a colour scheme, a text
// style made from a dictionary). Scripts never look inside it; they can only
// pass it on or, when it also is a StylesheetBridge, read members of it.
class HostObject {
public:
    virtual ~HostObject();
};

// A host object that answers member access («slide.onlyQuote»).
class StylesheetBridge {
public:
    virtual ~StylesheetBridge();
    // The member's value, or nothing for a key the host does not know.
    virtual Value valueForStylesheetKey(const QString& key) const = 0;
};

class Value {
public:
    enum class Kind { Nothing, Null, Number, Text, Color, List, BridgeObject, BridgeFunction, Host };

    Value() = default; // nothing
    Value(double number) : m_data(number) {}
    Value(Qt::GlobalColor) = delete; // would silently become a number
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char*) = delete; // say QStringLiteral, so the encoding is plain
    Value(QColor color) : m_data(std::move(color)) {}
    Value(ValueList list) : m_data(std::move(list)) {}
    Value(std::shared_ptr<const BridgeObject> bridge);
    Value(std::shared_ptr<const BridgeFunction> function);
    Value(std::shared_ptr<const HostObject> host);

    // The marker that stands in a list for an element that yielded nothing.
    static Value null();

    Kind kind() const { return Kind(m_data.index()); }
    bool isNothing() const { return kind() == Kind::Nothing; }
    bool isNull() const { return kind() == Kind::Null; }

    // Each accessor answers nothing (or a null pointer) for another kind.
    std::optional<double> number() const;
    std::optional<QString> text() const;
    std::optional<QColor> color() const;
    const ValueList* list() const;
    std::shared_ptr<const BridgeObject> bridgeObject() const;
    std::shared_ptr<const BridgeFunction> bridgeFunction() const;
    std::shared_ptr<const HostObject> host() const;
    // The host object as the program's own class, or null.
    template <class T>
    std::shared_ptr<const T> hostAs() const { return std::dynamic_pointer_cast<const T>(host()); }

    // Numbers by value, texts and colours by content, lists element by
    // element, bridges and hosts by identity.
    friend bool operator==(const Value& a, const Value& b);
    sm::Hash hash() const;
    // For logs and test failures.
    QString description() const;

private:
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Data = std::variant<Nothing, Null, double, QString, QColor, ValueList,
        std::shared_ptr<const BridgeObject>, std::shared_ptr<const BridgeFunction>,
        std::shared_ptr<const HostObject>>;
    Data m_data;
};

// The element at the index, or nothing past the end: bridge functions read
// their arguments through this, since a script may pass fewer than they use.
Value valueAt(const ValueList& list, std::size_t index);

// A value read as a number, as the arithmetic operators read their operands:
// a number is itself, nothing is 0, a text is the decimal number at its start
// (after white space; 0 when there is none). Any other kind has no numeric
// reading and answers nothing.
std::optional<double> readAsNumber(const Value& value);

} // namespace orvex
