/*
 * Checks the property lists through which objects are hashed, compared and copied. Each class
 * describes its members in one PropertyClass that points to its parent's, and the virtual
 * propertyClass() leads from an object to the list of its actual class. Base and Derived cover
 * optionals, a shared pointer and a read-only entry, so missing values and inherited members are
 * both exercised.
 */
#include "SlidemillLib/Properties.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace sm;

namespace {

class Base : public PropertyObject {
public:
    std::optional<QString> name;
    std::optional<double> size;
    QString identifier = QStringLiteral("fixed"); // read-only: listed but never copied

    static const PropertyClass& propertyClassInfo()
    {
        // Built once, on the first call, and kept for the rest of the program. It must be static,
        // because the function returns a reference and Derived stores the address as its parent.
        static const PropertyClass info(QStringLiteral("Base"), nullptr,
                                        {property("name", &Base::name), property("size", &Base::size),
                                         readOnlyProperty("identifier")});
        return info;
    }
    const PropertyClass& propertyClass() const override { return propertyClassInfo(); }
};

class Derived : public Base {
public:
    std::shared_ptr<const QColor> color;

    static const PropertyClass& propertyClassInfo()
    {
        static const PropertyClass info(QStringLiteral("Derived"), &Base::propertyClassInfo(),
                                        {property("color", &Derived::color)});
        return info;
    }
    // Without this override a Derived object would answer with Base's list, and color would be
    // left out of hashing, comparing and copying.
    const PropertyClass& propertyClass() const override { return propertyClassInfo(); }
};

} // namespace

TEST(Properties, WritableNamesMostDerivedFirst)
{
    Derived d;
    // identifier is missing here because it is registered as read-only.
    EXPECT_EQ(d.writablePropertyNames(), (QStringList{"color", "name", "size"}));
}

TEST(Properties, HashOfAllMissingIsZero)
{
    // Missing values hash to 0, and combining zeros stays 0. Base's identifier holds "fixed" even
    // here, so the zero also shows that read-only entries are not hashed.
    EXPECT_EQ(Derived().hashProperties(), 0u);
    EXPECT_EQ(Base().hashProperties(), 0u);
}

TEST(Properties, HashCombinesInListOrder)
{
    Base b;
    b.name = QStringLiteral("a");
    b.size = 2.0;
    EXPECT_EQ(b.hashProperties(), combineHash(combineHash(0, hashValue(QStringLiteral("a"))), hashValue(2.0)));
}

TEST(Properties, EqualityBothWaysAndOneSidedAcrossClasses)
{
    Base a, b;
    a.name = b.name = QStringLiteral("x");
    EXPECT_TRUE(a.hasEqualPropertiesTo(&b));
    EXPECT_TRUE(b.hasEqualPropertiesTo(&a));
    EXPECT_EQ(a.hashProperties(), b.hashProperties());

    b.size = 1.0;
    EXPECT_FALSE(a.hasEqualPropertiesTo(&b)) << "missing against present";
    EXPECT_FALSE(b.hasEqualPropertiesTo(&a)) << "present against missing";
    EXPECT_FALSE(a.hasEqualPropertiesTo(nullptr));

    // The receiver's list decides. a checks name and size, which d has as well; d also lists
    // color, which a does not have, so the answer is no even though d's color is unset.
    Derived d;
    d.name = QStringLiteral("x");
    EXPECT_TRUE(a.hasEqualPropertiesTo(&d)) << "a derived object compares equal from the base side";
    EXPECT_FALSE(d.hasEqualPropertiesTo(&a)) << "but not from the derived side";
}

TEST(Properties, CopyLeavesReadOnlyAlone)
{
    Derived from;
    from.name = QStringLiteral("n");
    from.size = 3.0;
    from.color = std::make_shared<const QColor>(Qt::red);
    from.identifier = QStringLiteral("source");

    Derived to;
    // A value that differs from the source shows that copying overwrites and does not merely fill
    // gaps.
    to.size = 9.0;
    from.copyAllPropertiesTo(&to);
    // Equal although the identifiers differ, since read-only entries are not compared either.
    EXPECT_TRUE(to.hasEqualPropertiesTo(&from));
    EXPECT_EQ(to.identifier, QStringLiteral("fixed"));

    // Missing values are copied as missing.
    Derived empty;
    empty.copyAllPropertiesTo(&to);
    EXPECT_FALSE(to.size.has_value());

    from.copyAllPropertiesTo(nullptr); // nothing happens
}
