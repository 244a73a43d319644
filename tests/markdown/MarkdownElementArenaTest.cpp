// Elements carved from a parse's arena: the arena lives exactly as long as
// its last element, whichever thread drops it and however scopes nest.
#include "markdown/MarkdownElementArena.h"
#include "markdown/MarkdownElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace sm {
namespace {

TEST(MarkdownElementArenaTest, ElementsOutliveTheirScopeAndNestedScopesOnAnyThread)
{
    MarkdownElementPtr kept;
    MarkdownElementList fromInner;
    {
        const MarkdownElementArena::Scope outer;
        MarkdownElementPtr dropped = MarkdownElement::textWithString(QStringLiteral("dropped"));
        kept = MarkdownElement::paragraphWithChildren(MarkdownElementList{MarkdownElement::textWithString(QStringLiteral("outer"))}, 0);
        {
            const MarkdownElementArena::Scope inner;
            // An outer element dropped while another arena is current.
            dropped.reset();
            for (int i = 0; i < 1000; ++i)
                fromInner.push_back(MarkdownElement::textWithString(QString::number(i)));
        }
        // Made and dropped again in the outer scope after the inner one.
        for (int i = 0; i < 1000; ++i)
            MarkdownElement::textWithString(QString::number(i));
    }
    // Dropped on another thread, half of them, while this thread keeps the rest.
    std::thread other([half = MarkdownElementList(fromInner.begin(), fromInner.begin() + 500)]() mutable { half.clear(); });
    other.join();
    fromInner.erase(fromInner.begin(), fromInner.begin() + 500);
    ASSERT_EQ(fromInner.size(), 500u);
    EXPECT_EQ(fromInner.back()->content(), QStringLiteral("999"));
    ASSERT_TRUE(kept->children());
    EXPECT_EQ(kept->children()->front()->content(), QStringLiteral("outer"));
}

} // namespace
} // namespace sm

namespace sm {
namespace {

// A deck's slides are made while its tree is let go slide by slide: the
// room of the elements gone is given back as that goes, block by block,
// not only when the last element of the parse is gone.
TEST(MarkdownElementArenaTest, EachBlockIsFreedWithItsLastElement)
{
    const std::size_t before = MarkdownElementArena::blocksInUse();
    MarkdownElementList elements;
    {
        const MarkdownElementArena::Scope scope;
        for (int i = 0; i < 20000; ++i)
            elements.push_back(MarkdownElement::textWithString(QStringLiteral("a rather long text of a slide")));
    }
    const std::size_t held = MarkdownElementArena::blocksInUse() - before;
    ASSERT_GT(held, 8u);

    // The first nine tenths let go, some of them on another thread.
    std::thread other([part = MarkdownElementList(elements.begin(), elements.begin() + 6000)]() mutable { part.clear(); });
    other.join();
    elements.erase(elements.begin(), elements.begin() + 18000);
    EXPECT_LE(MarkdownElementArena::blocksInUse() - before, held / 10 + 2);
    EXPECT_EQ(elements.back()->content(), QStringLiteral("a rather long text of a slide"));

    elements.clear();
    EXPECT_EQ(MarkdownElementArena::blocksInUse(), before);
}

TEST(MarkdownElementArenaTest, PiecesLieSideBySideAndALargeOneHasABlockOfItsOwn)
{
    const std::size_t before = MarkdownElementArena::blocksInUse();
    MarkdownElementArena* arena = nullptr;
    std::vector<char*> pieces;
    {
        const MarkdownElementArena::Scope scope;
        arena = MarkdownElementArena::current();
        // Millions of elements in a large deck: no room between pieces for
        // bookkeeping of their own.
        for (int i = 0; i < 3; ++i)
            pieces.push_back(static_cast<char*>(arena->allocate(24, 8)));
        EXPECT_EQ(pieces[1] - pieces[0], 24);
        EXPECT_EQ(pieces[2] - pieces[1], 24);
        // Larger than a block: given, written and freed on its own.
        char* large = static_cast<char*>(arena->allocate(200 * 1024, 16));
        std::memset(large, 1, 200 * 1024);
        EXPECT_EQ(MarkdownElementArena::blocksInUse() - before, 2u);
        MarkdownElementArena::deallocate(large);
        EXPECT_EQ(MarkdownElementArena::blocksInUse() - before, 1u);
        // Carving goes on in the first block.
        pieces.push_back(static_cast<char*>(arena->allocate(24, 8)));
        EXPECT_EQ(pieces[3] - pieces[2], 24);
    }
    for (char* piece : pieces)
        MarkdownElementArena::deallocate(piece);
    EXPECT_EQ(MarkdownElementArena::blocksInUse(), before);
}

} // namespace
} // namespace sm
