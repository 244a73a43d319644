/*
 * Checks how a layout descriptor matches a pair of slide elements, supplies its constant and
 * compares with other descriptors. The descriptors come from two factories: one takes a plain
 * number, the other a block that computes the value. Both kinds are read through constantBlock, so
 * callers need not know which factory was used. The last test also covers the value equality of
 * the small table style type.
 */
#include "themes/SlideLayoutDescriptor.h"

#include <gtest/gtest.h>

using namespace sm;

namespace {

// QuoteAuthor has bits 31 to 63 set, so it overlaps Footnote, which is bit 40 alone. That overlap
// is what the quote author row below relies on.
constexpr quint64 Header1 = 0x1, Paragraph = 0x100, Footnote = 0x10000000000, QuoteAuthor = 0xFFFFFFFF80000000;

} // namespace

TEST(SlideLayoutDescriptor, MatchesElementsByMask)
{
    struct Case {
        const char* what;
        quint64 type1, type2;
        // An empty optional means that the slide has no element in that place, which is different
        // from an element whose type misses the mask.
        std::optional<quint64> element1, element2;
        bool matches;
    };
    const Case cases[] = {
        {"headers mask, a header", 0xFF, 0xFF00, Header1, Paragraph, true},
        {"headers mask, any of the low eight bits", 0xFF, 0xFF00, 0x80, Paragraph, true},
        {"headers mask, no first element", 0xFF, 0xFF00, std::nullopt, Paragraph, false},
        {"mask 0 matches only no element", 0, 0xFF00, std::nullopt, Paragraph, true},
        {"mask 0 never matches an element", 0, 0xFF00, Header1, Paragraph, false},
        {"second mask 0, no second element", 0xFF, 0, Header1, std::nullopt, true},
        {"second mask 0, a second element", 0xFF, 0, Header1, Paragraph, false},
        {"the quote author shares the footnote bit", Footnote, Footnote, QuoteAuthor, Footnote, true},
        {"wrong second kind", 0xFF, 0xFF00, Header1, Header1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The other arguments are the same for each row, so a different result can come only from
        // the masks and the elements.
        const auto d = SlideLayoutDescriptor::descriptorWithConstant(ElementMask(c.type1), 4, 0, ElementMask(c.type2), 5, -30);
        EXPECT_EQ(d->matchesElement1(c.element1, c.element2), c.matches);
    }
}

TEST(SlideLayoutDescriptor, FixedConstantFollowsTheDescriptorWeakly)
{
    auto d = SlideLayoutDescriptor::descriptorWithConstant(ElementMask::headers, 4, 0, ElementMask::headers, 5, -30);
    EXPECT_EQ(d->constantBlock(nullptr, nullptr), -30.0);
    // The block reads the field when it is called, so a change made after construction shows in
    // the next result.
    d->constant = 12.5;
    EXPECT_EQ(d->constantBlock(nullptr, nullptr), 12.5);

    // The block is copied out because the field goes away with the descriptor. Once the descriptor
    // is gone, the copy answers 0 instead of the last value, 12.5.
    const auto block = d->constantBlock;
    std::weak_ptr<SlideLayoutDescriptor> watch = d;
    d.reset();
    EXPECT_TRUE(watch.expired()); // the block keeps nothing alive
    EXPECT_EQ(block(nullptr, nullptr), 0.0);
}

TEST(SlideLayoutDescriptor, EqualityIgnoresTheBlock)
{
    const auto a = SlideLayoutDescriptor::descriptorWithConstantBlock(ElementMask::headers, 4, 0, ElementMask::blocks, 5, [](auto, auto) { return 1.0; });
    const auto b = SlideLayoutDescriptor::descriptorWithConstantBlock(ElementMask::headers, 4, 0, ElementMask::blocks, 5, [](auto, auto) { return 2.0; });
    // With a custom block the field stays 0, which is why this descriptor also equals c below,
    // made with a constant of 0.
    EXPECT_EQ(a->constant, 0.0);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_EQ(a->constantBlock(nullptr, nullptr), 1.0);

    const auto c = SlideLayoutDescriptor::descriptorWithConstant(ElementMask::headers, 4, 0, ElementMask::blocks, 5, 0.0);
    EXPECT_EQ(*a, *c);
    const auto d = SlideLayoutDescriptor::descriptorWithConstant(ElementMask::headers, 4, 1, ElementMask::blocks, 5, 0.0);
    EXPECT_NE(*c, *d);
    EXPECT_NE(c->hash(), d->hash());

    const TableStyleDescriptor table(30.0, 1.5);
    EXPECT_EQ(table.margin(), 30.0);
    EXPECT_EQ(table.separatorHeight(), 1.5);
    EXPECT_EQ(table, TableStyleDescriptor(30.0, 1.5));
    EXPECT_NE(table, TableStyleDescriptor(30.0, 2.0));
}
