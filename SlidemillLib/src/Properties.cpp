/*
 * Walks the chain of property descriptions from an object's own class up to the root and copies,
 * compares or hashes the values through the functions stored in each entry. forEachWritable holds
 * the one walk over entries; the public methods differ in what they do at each.
 */
#include "SlidemillLib/Properties.h"

namespace sm {

PropertyClass::PropertyClass(QString name, const PropertyClass* base, std::vector<PropertyEntry> entries)
    : m_name(std::move(name))
    , m_base(base)
    , m_entries(std::move(entries))
{
}

bool PropertyClass::isKindOf(const PropertyClass& other) const
{
    // Compared by address, so a class must hand out the same PropertyClass object each time.
    for (const PropertyClass* c = this; c; c = c->m_base)
        if (c == &other)
            return true;
    return false;
}

template <class F>
void PropertyObject::forEachWritable(F&& f) const
{
    // Read-only entries must be left out: readOnlyProperty() leaves their functions empty, and
    // calling one would throw.
    for (const PropertyClass* c = &propertyClass(); c; c = c->base())
        for (const PropertyEntry& e : c->entries())
            if (!e.readOnly)
                f(*c, e);
}

QStringList PropertyObject::writablePropertyNames() const
{
    QStringList names;
    forEachWritable([&](const PropertyClass&, const PropertyEntry& e) { names << e.name; });
    return names;
}

void PropertyObject::copyAllPropertiesTo(PropertyObject* target) const
{
    if (!target)
        return;
    forEachWritable([&](const PropertyClass& owner, const PropertyEntry& e) {
        // A target that lacks the property (not of the declaring class) keeps
        // what it has instead of being written through the wrong type.
        if (target->propertyClass().isKindOf(owner))
            e.copy(*this, *target);
    });
}

bool PropertyObject::hasEqualPropertiesTo(const PropertyObject* other) const
{
    // The casts inside e.equal rely on this test. It is one-sided: a base object may equal a
    // derived one while the reverse fails.
    if (!other || !other->propertyClass().isKindOf(propertyClass()))
        return false;
    bool equal = true;
    forEachWritable([&](const PropertyClass&, const PropertyEntry& e) {
        if (equal && !e.equal(*this, *other))
            equal = false;
    });
    return equal;
}

Hash PropertyObject::hashProperties() const
{
    Hash h = 0;
    forEachWritable([&](const PropertyClass&, const PropertyEntry& e) { h = combineHash(h, e.hash(*this)); });
    return h;
}

} // namespace sm
