#pragma once
// Copying, equality and hashing over an object's writable properties.
//
// C++ has no reflection, so each participating class describes its own
// properties once in a PropertyClass: its name, its base class's
// PropertyClass and an entry per member (name, read-only flag, and typed
// access through a member pointer). The chain from the object's class up to
// the root lists the writable properties, most derived class first,
// declaration order within a class.
//
//   class Scheme : public sm::PropertyObject {
//   public:
//       std::optional<QString> name;
//       static const sm::PropertyClass& propertyClassInfo() {
//           static const sm::PropertyClass info("Scheme", nullptr, {
//               sm::property("name", &Scheme::name) });
//           return info;
//       }
//       const sm::PropertyClass& propertyClass() const override { return propertyClassInfo(); }
//   };
//
// Members are optionals, shared pointers or plain values; a missing value is
// an empty optional or a null pointer. Plain values are never missing.

#include "SlidemillLib/Hash.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

class PropertyObject;
class PropertyClass;

struct PropertyEntry {
    QString name;
    bool readOnly = false;
    // Both objects are of the class that declares the property (or derived).
    std::function<bool(const PropertyObject&, const PropertyObject&)> equal;
    std::function<Hash(const PropertyObject&)> hash;
    std::function<void(const PropertyObject& from, PropertyObject& to)> copy;
};

class PropertyClass {
public:
    PropertyClass(QString name, const PropertyClass* base, std::vector<PropertyEntry> entries);

    const QString& name() const { return m_name; }
    const PropertyClass* base() const { return m_base; }
    const std::vector<PropertyEntry>& entries() const { return m_entries; }
    // True when this class is `other` or derives from it.
    bool isKindOf(const PropertyClass& other) const;

private:
    QString m_name;
    const PropertyClass* m_base;
    std::vector<PropertyEntry> m_entries;
};

class PropertyObject {
public:
    virtual ~PropertyObject() = default;
    virtual const PropertyClass& propertyClass() const = 0;

    // Every property without the read-only flag, most derived class first.
    QStringList writablePropertyNames() const;
    // Sets each writable property of the target that it shares with this
    // object's class chain to this object's value; nothing for no target.
    void copyAllPropertiesTo(PropertyObject* target) const;
    // False for no object or one that is not of this object's class (or a
    // class derived from it); else every writable property is equal (two
    // missing values are equal, missing and present are not).
    bool hasEqualPropertiesTo(const PropertyObject* other) const;
    // h = h * 31 + hash(value) over the writable properties (0 when missing).
    Hash hashProperties() const;

private:
    template <class F> void forEachWritable(F&& f) const;
};

namespace detail {
template <class V>
bool propertyValuesEqual(const V& a, const V& b)
{
    if constexpr (requires { a.has_value(); *a; }) { // std::optional
        if (!a || !b)
            return !a && !b;
        return *a == *b;
    } else if constexpr (requires { a.get(); *a; }) { // shared pointer
        if (!a || !b)
            return !a && !b;
        return a == b || *a == *b;
    } else {
        return a == b;
    }
}
} // namespace detail

// A read-write property stored in a member.
template <class C, class V>
PropertyEntry property(const char* name, V C::*member)
{
    PropertyEntry e;
    e.name = QString::fromLatin1(name);
    e.readOnly = false;
    e.equal = [member](const PropertyObject& a, const PropertyObject& b) {
        return detail::propertyValuesEqual(static_cast<const C&>(a).*member, static_cast<const C&>(b).*member);
    };
    e.hash = [member](const PropertyObject& o) { return hashValue(static_cast<const C&>(o).*member); };
    e.copy = [member](const PropertyObject& from, PropertyObject& to) {
        static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
    };
    return e;
}

// A read-only property: listed, but never copied, compared or hashed.
inline PropertyEntry readOnlyProperty(const char* name)
{
    PropertyEntry e;
    e.name = QString::fromLatin1(name);
    e.readOnly = true;
    return e;
}

} // namespace sm
