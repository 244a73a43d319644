/*
 * Checks the list helpers on small vectors whose results can be worked out by hand, together with
 * commonAncestorDirectory and the hashing of nested values. The tests share no state and can run
 * in any order. Where equality and identity could be confused, two separate shared pointers to
 * equal strings tell them apart: uniq sees one value, brk_containsObjectIdenticalTo sees two
 * objects. The directory rows use a real temporary folder, because the answer depends on which
 * paths exist and which of them are files.
 */
#include "SlidemillLib/Collections.h"
#include "SlidemillLib/NestedList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sm;

TEST(Collections, MapKeepsNothingAndCompactDropsIt)
{
    const std::vector<int> numbers{1, 2, 3};
    // map gives one result for each input even when that result is empty, so the size stays 3
    // until compact drops the empty ones.
    const auto nothing = map(numbers, [](int) { return std::optional<int>(); });
    ASSERT_EQ(nothing.size(), 3u);
    EXPECT_TRUE(compact(nothing).empty());

    // 1 and 3 are odd and give nothing; 2 gives 1, the one value left after compact.
    const auto halves = map(numbers, [](int n) { return n % 2 ? std::nullopt : std::optional<int>(n / 2); });
    EXPECT_EQ(compact(halves), std::vector<int>{1});

    // compact treats a null pointer like an empty optional.
    std::vector<std::shared_ptr<int>> pointers{std::make_shared<int>(1), nullptr, std::make_shared<int>(2)};
    EXPECT_EQ(compact(pointers).size(), 2u);
}

TEST(Collections, FlattenRemovesOneLevelOnly)
{
    using N = Nested<int>;
    // Parentheses make an item and braces a list, so this is [1, [2, [3]]]. Flattening opens the
    // outer list's direct members and gives [1, 2, [3]], with the inner list kept.
    const std::vector<N> list{N(1), N{N(2), N{N(3)}}};
    const std::vector<N> expected{N(1), N(2), N{N(3)}};
    EXPECT_EQ(flatten(list), expected);

    // An empty inner list adds nothing to the result.
    EXPECT_EQ(flatten(std::vector<std::vector<int>>{{1}, {}, {2, 3}}), (std::vector<int>{1, 2, 3}));
}

TEST(Collections, DeepMapMapsIntoNestedResults)
{
    using N = Nested<int>;
    const std::vector<N> list{N(1), N{N(2), N{N(3)}}};
    // The callback returns lists unchanged and doubles items, so n.item() is not called on a list.
    // deepMap then goes into the lists it got back: [2, [3]] becomes [4, [6]].
    const auto doubled = deepMap(list, [](const N& n) { return n.isList() ? n : N(n.item() * 2); });
    const std::vector<N> expected{N(2), N{N(4), N{N(6)}}};
    EXPECT_EQ(doubled, expected);
}

TEST(Collections, FilterAllSomeFirst)
{
    const std::vector<int> v{5, 6, 7, 8};
    // A callback with two parameters also receives the zero-based index; indexes 0 and 2 hold 5
    // and 7.
    EXPECT_EQ(filter(v, [](int, std::size_t i) { return i % 2 == 0; }), (std::vector<int>{5, 7}));
    EXPECT_EQ(filter(v, [](int n) { return n > 6; }), (std::vector<int>{7, 8}));

    const std::vector<int> empty;
    // On an empty list the callback has nothing to decide, so all is true and some is false
    // whatever it would return.
    EXPECT_TRUE(all(empty, [](int) { return false; }));
    EXPECT_FALSE(some(empty, [](int) { return true; }));

    // Counts the callback's runs: for all, 5 < 6 holds and 6 < 6 does not; for some, 5 is no match
    // and 6 is. Both end after two of the four items.
    int calls = 0;
    EXPECT_FALSE(all(v, [&](int n) { ++calls; return n < 6; }));
    EXPECT_EQ(calls, 2) << "all stops at the first no";
    calls = 0;
    EXPECT_TRUE(some(v, [&](int n) { ++calls; return n == 6; }));
    EXPECT_EQ(calls, 2) << "some stops at the first yes";

    EXPECT_EQ(firstObject(v), 5);
    EXPECT_FALSE(firstObject(empty).has_value());
}

TEST(Collections, UniqKeepsFirstOccurrencesInOrder)
{
    EXPECT_EQ(uniq(std::vector<QString>{"b", "a", "b", "c", "a"}), (std::vector<QString>{"b", "a", "c"}));
    // Pointers to equal values are duplicates: uniq compares values.
    auto a = std::make_shared<const QString>("x");
    auto b = std::make_shared<const QString>("x");
    EXPECT_EQ(uniq(std::vector<std::shared_ptr<const QString>>{a, b}).size(), 1u);
}

TEST(Collections, GroupAndGroupBy)
{
    const auto eq = [](int a, int b) { return a == b; };
    // Only neighbours are joined, so the last 1 starts a run of its own instead of going back to
    // the first two.
    EXPECT_EQ(group(std::vector<int>{1, 1, 2, 1}, eq), (std::vector<std::vector<int>>{{1, 1}, {2}, {1}}));
    EXPECT_TRUE(group(std::vector<int>{}, eq).empty());

    struct Item {
        std::optional<QString> key;
        int id;
    };
    // Two empty optionals compare equal in C++, so groupBy has to treat missing keys specially.
    // The runs hold the ids {0, 1}, {2}, {3} and {4}.
    const std::vector<Item> items{{"a", 0}, {"a", 1}, {std::nullopt, 2}, {std::nullopt, 3}, {"b", 4}};
    const auto runs = groupBy(items, [](const Item& i) { return i.key; });
    ASSERT_EQ(runs.size(), 4u) << "two missing keys count as different";
    EXPECT_EQ(runs[0].size(), 2u);
    EXPECT_EQ(runs[1].size(), 1u);
    EXPECT_EQ(runs[2].size(), 1u);
}

TEST(Collections, Removals)
{
    // The two ends differ on an empty list: removing the last object gives no list at all,
    // removing the first gives an empty one.
    EXPECT_FALSE(arrayByRemovingLastObject(std::vector<int>{}).has_value());
    EXPECT_EQ(*arrayByRemovingLastObject(std::vector<int>{1, 2}), std::vector<int>{1});
    EXPECT_TRUE(arrayByRemovingFirstObject(std::vector<int>{}).empty());
    EXPECT_TRUE(arrayByRemovingFirstObject(std::vector<int>{1}).empty());
    EXPECT_EQ(arrayByRemovingFirstObject(std::vector<int>{1, 2, 3}), (std::vector<int>{2, 3}));
    // Removes each equal item, so both 1s go, not just the first.
    EXPECT_EQ(arrayByRemovingObject(std::vector<int>{1, 2, 1, 3}, 1), (std::vector<int>{2, 3}));
    EXPECT_EQ(arrayByRemovingObjects(std::vector<int>{1, 2, 3, 4}, {2, 4}), (std::vector<int>{1, 3}));
}

TEST(Collections, ContainsIdenticalIsIdentityNotEquality)
{
    auto a = std::make_shared<const QString>("same");
    auto b = std::make_shared<const QString>("same");
    const std::vector<std::shared_ptr<const QString>> list{a};
    EXPECT_TRUE(brk_containsObjectIdenticalTo(list, a));
    EXPECT_FALSE(brk_containsObjectIdenticalTo(list, b));
}

TEST(Collections, CommonAncestorDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    // The folder and talk.md must exist for the file row: a file gives the folder it lies in,
    // whereas an existing folder gives itself.
    QDir(root).mkpath(QStringLiteral("a/b"));
    QFile file(root + QStringLiteral("/a/b/talk.md"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Row {
        const char* name;
        QStringList paths;
        std::optional<QString> expected;
    };
    // In the missing path row the common part is a/b/x, which was not created, so the answer moves
    // up to a/b. Paths are matched by whole components: a/b/c and a/b/d share a/b.
    const Row rows[] = {
        {"empty list", {}, std::nullopt},
        {"single file gives its folder", {root + "/a/b/talk.md"}, root + "/a/b"},
        {"single folder is itself", {root + "/a/b"}, root + "/a/b"},
        {"siblings share their folder", {root + "/a/b/c", root + "/a/b/d"}, root + "/a/b"},
        {"only the root is shared", {"/usr/share", "/etc/passwd"}, QStringLiteral("/")},
        {"missing shared path gives its parent", {root + "/a/b/x/1", root + "/a/b/x/2"}, root + "/a/b"},
        {"a shorter path stops the match", {root + "/a/b/talk.md", root + "/a"}, root + "/a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(commonAncestorDirectory(row.paths), row.expected);
    }
}

TEST(Hash, NestedKindsHashMemberByMember)
{
    const std::optional<std::vector<QString>> names = std::vector<QString>{"a", "b"};
    // The optional and the vector add no step of their own, so the result is that of hashing the
    // two strings as members.
    EXPECT_EQ(hashValue(names), hashMembers(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_EQ(hashValue(std::optional<std::vector<QString>>()), 0u);
    const std::vector<std::shared_ptr<const QString>> pointers{std::make_shared<const QString>("a"), nullptr};
    // Combining starts from 0, and a null pointer still takes its turn with the value 0 instead of
    // being skipped.
    EXPECT_EQ(hashValue(pointers), combineHash(combineHash(0, hashValue(QStringLiteral("a"))), 0));
}
