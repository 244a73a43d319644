/*
 * Checks small helpers for maps, lists, index sets and trees, each with its own short input and no
 * state shared between tests. The map helpers take a map and return a new map or a value, whereas
 * the list helper appends to the list it is given. The tree tests use a small recursive node type
 * and a function that hands out its children, and record the names in the order of the visits.
 */
#include "foundation/CollectionExtras.h"

#include <gtest/gtest.h>

#include <set>

using namespace sm;
using namespace sm::DictionaryExtras;

TEST(DictionaryExtras, ReplacingValue)
{
    const QVariantMap d{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    // The new value is looked for in the returned map, not in d.
    EXPECT_EQ(brk_dictionaryByReplacingValue(d, QVariant(3), QStringLiteral("a")).value(QStringLiteral("a")), 3);
    EXPECT_FALSE(brk_dictionaryByReplacingValue(d, std::nullopt, QStringLiteral("a")).contains(QStringLiteral("a")));
    // Nothing for a missing key gives an equal copy.
    EXPECT_EQ(brk_dictionaryByReplacingValue(d, std::nullopt, QStringLiteral("z")), d);
    // Still two entries after a replacement and a removal, so both worked on copies.
    EXPECT_EQ(d.size(), 2);
}

TEST(DictionaryExtras, ObjectForKeyPassingTest)
{
    const QVariantMap d{{QStringLiteral("apple"), 1}, {QStringLiteral("banana"), 2}};
    EXPECT_EQ(brk_objectForKeyPassingTest(d, [](const QString& k) { return k.startsWith(QLatin1Char('b')); }), QVariant(2));
    EXPECT_FALSE(brk_objectForKeyPassingTest(d, [](const QString&) { return false; }));
    int asked = 0;
    // The test function accepts the first key it is asked about, so the search has to end after
    // one call although a second key exists.
    brk_objectForKeyPassingTest(d, [&](const QString&) { ++asked; return true; });
    EXPECT_EQ(asked, 1);
}

TEST(DictionaryExtras, Flatten)
{
    // Nested keys are joined with dots on the way down: a, then b, then c gives "a.b.c". A value
    // that is not a map keeps its own key, as d does.
    const QVariantMap nested{
        {QStringLiteral("a"), QVariantMap{{QStringLiteral("b"), QVariantMap{{QStringLiteral("c"), 1}}}}},
        {QStringLiteral("d"), 2}};
    const QVariantMap expected{{QStringLiteral("a.b.c"), 1}, {QStringLiteral("d"), 2}};
    EXPECT_EQ(brk_flatten(nested), expected);
    EXPECT_TRUE(brk_flatten({}).isEmpty());
    // A nested map without entries has no leaf, so its key "a" leaves no trace in the result.
    EXPECT_TRUE(brk_flatten({{QStringLiteral("a"), QVariantMap()}}).isEmpty());
}

TEST(DictionaryExtras, MappingKeys)
{
    const QVariantMap d{{QStringLiteral("a"), 1}};
    const QVariantMap mapped = brk_dictionaryByMappingKeys(d, [](const QString& k) { return k.toUpper(); });
    EXPECT_EQ(mapped, (QVariantMap{{QStringLiteral("A"), 1}}));
}

TEST(ArrayExtras, AddObjectIfNotNil)
{
    std::vector<std::shared_ptr<int>> list;
    // Works for two kinds of nothing. A null pointer is skipped, and an empty optional is skipped
    // while a filled one is appended as its plain value, here 4.
    ArrayExtras::brk_addObjectIfNotNil(list, std::make_shared<int>(1));
    ArrayExtras::brk_addObjectIfNotNil(list, std::shared_ptr<int>());
    EXPECT_EQ(list.size(), 1u);
    std::vector<int> values;
    ArrayExtras::brk_addObjectIfNotNil(values, std::optional<int>());
    ArrayExtras::brk_addObjectIfNotNil(values, std::optional<int>(4));
    EXPECT_EQ(values, std::vector<int>{4});
}

TEST(IndexSetExtras, AllIndexes)
{
    const std::set<int> indexes{1, 3, 5};
    // The result is unordered and holds unsigned indexes, so the comparison is about membership
    // and not order.
    EXPECT_EQ(IndexSetExtras::brk_allIndexes(indexes), (std::unordered_set<std::size_t>{1, 3, 5}));
    EXPECT_TRUE(IndexSetExtras::brk_allIndexes(std::set<int>()).empty());
}

namespace {
// The vector may hold the type that is still being defined, which the standard library allows
// since C++17.
struct Node {
    QString name;
    std::vector<Node> children;
};
// Null stands for a leaf. Otherwise the pointer leads into the node itself, so it is valid as long
// as the tree is neither changed nor destroyed.
const std::vector<Node>* childrenOf(const Node& n) { return n.children.empty() ? nullptr : &n.children; }
} // namespace

TEST(DeepEnumeration, PreOrderDepthFirst)
{
    // A has the children B and C, and D is A's sibling. A parent comes before its children, and a
    // subtree is finished before the next sibling, which gives A, B, C, D.
    const std::vector<Node> tree{{QStringLiteral("A"), {{QStringLiteral("B"), {}}, {QStringLiteral("C"), {}}}},
                                 {QStringLiteral("D"), {}}};
    QStringList seen;
    deepEnumerateObjectsUsingBlock(tree, childrenOf, [&](const Node& n, bool&) { seen << n.name; });
    EXPECT_EQ(seen.join(QString()), QStringLiteral("ABCD"));
}

TEST(DeepEnumeration, StopEndsOnlyTheCurrentLevelAfterTheDescendants)
{
    const std::vector<Node> tree{
        {QStringLiteral("A"), {{QStringLiteral("B"), {{QStringLiteral("E"), {}}}}, {QStringLiteral("C"), {}}}},
        {QStringLiteral("D"), {}}};
    QStringList seen;
    // The flag is raised during the visit to B, before E below it is reached. The walk must
    // therefore keep it until B's descendants are done, and must not pass it up to the level of A
    // and D.
    deepEnumerateObjectsUsingBlock(tree, childrenOf, [&](const Node& n, bool& stop) {
        seen << n.name;
        if (n.name == QLatin1String("B"))
            stop = true;
    });
    // B's own descendants are walked, C (B's level) is not, D (outer) is.
    EXPECT_EQ(seen.join(QString()), QStringLiteral("ABED"));
}
