// Elements carved from a parse's arena: the arena lives exactly as long as
// its last element, whichever thread drops it and however scopes nest.
#include "markdown/MarkdownElementArena.h"
#include "markdown/MarkdownElement.h"

#include <gtest/gtest.h>

#include <thread>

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
