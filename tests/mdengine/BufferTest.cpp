/*
 * Exercises the growable byte buffer, the pointer stack and the buffer-to-string conversions that
 * the Markdown engine builds on. Buffers are held by an owning pointer whose deleter calls
 * bufrelease, so a test that stops early still gives its memory back. Text goes in through the
 * append calls and is then checked through data, size and capacity. The conversion tests expect
 * nullopt for malformed UTF-8, which keeps it apart from the empty string that a null buffer
 * yields.
 */
#include "markdown/engine/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace sm {
namespace {

struct BufferDeleter {
    void operator()(buf* b) const { bufrelease(b); }
};
using BufferPtr = std::unique_ptr<buf, BufferDeleter>;

BufferPtr make(const char* text, size_t unit = 64)
{
    BufferPtr b(bufnew(unit));
    bufputs(b.get(), text);
    return b;
}

// The length comes from size, not from a terminating zero, so the buffer need not be terminated to
// be read here.
std::string contents(const buf* b) { return std::string(reinterpret_cast<const char*>(b->data), b->size); }

TEST(Buffer, GrowsInWholeUnitsAndAtLeastDoubles)
{
    BufferPtr b(bufnew(64));
    bufput(b.get(), std::string(60, 'x').data(), 60);
    EXPECT_EQ(b->capacity, 64u);
    // 60 + 10 = 70 bytes no longer fit in 64, so the capacity moves to the next whole unit, 128.
    bufput(b.get(), "0123456789", 10);
    EXPECT_EQ(b->size, 70u);
    EXPECT_EQ(b->capacity, 128u);

    // Doubling: a thousand one-byte appends reallocate a handful of times.
    BufferPtr small(bufnew(1));
    size_t reallocations = 0, capacity = 0;
    for (int i = 0; i < 1000; ++i) {
        bufputc(small.get(), 'a');
        if (small->capacity != capacity) {
            ++reallocations;
            capacity = small->capacity;
        }
    }
    // Capacities 1, 2, 4 and so on up to 1024 are 11 values; the first allocation counts too,
    // because capacity starts at 0 here.
    EXPECT_LE(reallocations, 11u);
}

TEST(Buffer, SixteenMebibyteCapDropsAppendsThatNeedMore)
{
    BufferPtr b(bufnew(4096));
    // bufgrow takes the total capacity wanted, not an increment: exactly the cap succeeds, one
    // byte more is refused.
    EXPECT_EQ(bufgrow(b.get(), BUFFER_MAX_ALLOC_SIZE), 0);
    EXPECT_EQ(b->capacity, BUFFER_MAX_ALLOC_SIZE);
    EXPECT_EQ(bufgrow(b.get(), BUFFER_MAX_ALLOC_SIZE + 1), -1);

    // Leaves two bytes free. The three-byte append is dropped whole rather than cut short, then x
    // and y fit one at a time and z is dropped.
    std::string block(BUFFER_MAX_ALLOC_SIZE - 2, 'a');
    bufput(b.get(), block.data(), block.size());
    bufput(b.get(), "xyz", 3); // needs one byte more than the cap
    EXPECT_EQ(b->size, block.size());
    bufputc(b.get(), 'x');
    bufputc(b.get(), 'y');
    bufputc(b.get(), 'z');
    EXPECT_EQ(b->size, BUFFER_MAX_ALLOC_SIZE);
    EXPECT_EQ(b->data[b->size - 1], 'y');
}

TEST(Buffer, PrefixComparesWhileBothLast)
{
    BufferPtr b = make("abc");
    EXPECT_EQ(bufprefix(b.get(), "ab"), 0);
    EXPECT_EQ(bufprefix(b.get(), "abc"), 0);
    // A prefix longer than the buffer still compares equal, since the comparison ends with
    // whichever text ends first.
    EXPECT_EQ(bufprefix(b.get(), "abcd"), 0);
    EXPECT_GT(bufprefix(b.get(), "abb"), 0);
    EXPECT_LT(bufprefix(b.get(), "abd"), 0);
}

TEST(Buffer, SlurpRemovesLeadingBytes)
{
    BufferPtr b = make("abcd");
    bufslurp(b.get(), 2);
    EXPECT_EQ(contents(b.get()), "cd");
    // Asking for more bytes than the two that are left empties the buffer.
    bufslurp(b.get(), 9);
    EXPECT_EQ(b->size, 0u);
}

TEST(Buffer, CStringAndPrintf)
{
    BufferPtr b(bufnew(4));
    bufprintf(b.get(), "%d-%s", 42, "a long enough text to need growing");
    EXPECT_EQ(contents(b.get()), "42-a long enough text to need growing");
    const char* c = bufcstr(b.get());
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c, "42-a long enough text to need growing");
    // The terminator that bufcstr provides is not counted in size.
    EXPECT_EQ(b->size, std::strlen(c));
}

TEST(BufferStack, PushPopKeepsEntriesBeyondSize)
{
    buf_stack stack;
    ASSERT_EQ(stack_init(&stack, 0), 0);
    // A requested size of 0 still gives room for eight entries, so the twenty pushes below have to
    // grow the stack.
    EXPECT_EQ(stack.capacity, 8u);
    int a = 1, b = 2;
    stack_push(&stack, &a);
    stack_push(&stack, &b);
    EXPECT_EQ(stack_top(&stack), &b);
    EXPECT_EQ(stack_pop(&stack), &b);
    EXPECT_EQ(stack.items[1], &b); // kept for reuse
    EXPECT_EQ(stack_pop(&stack), &a);
    EXPECT_EQ(stack_pop(&stack), nullptr);
    for (int i = 0; i < 20; ++i)
        stack_push(&stack, &a);
    EXPECT_EQ(stack.size, 20u);
    stack_free(&stack);
}

TEST(BufferConversion, DecodesUtf8AndTellsInvalidFromEmpty)
{
    EXPECT_EQ(stringWithBuffer(nullptr), std::string());
    BufferPtr e(bufnew(8));
    bufput(e.get(), "\xC3\xA9", 2);
    EXPECT_EQ(stringWithBuffer(e.get()), std::string("\xC3\xA9"));
    BufferPtr broken(bufnew(8));
    // A lead byte with no continuation byte after it. The next two inputs are a UTF-16 surrogate
    // (U+D800) and a slash spelled in two bytes, which UTF-8 also forbids.
    bufputc(broken.get(), 0xC3);
    EXPECT_EQ(stringWithBuffer(broken.get()), std::nullopt);
    BufferPtr surrogate = make("\xED\xA0\x80");
    EXPECT_EQ(stringWithBuffer(surrogate.get()), std::nullopt);
    BufferPtr overlong = make("\xC0\xAF");
    EXPECT_EQ(stringWithBuffer(overlong.get()), std::nullopt);
}

TEST(BufferConversion, LineFeedsBecomeLineSeparators)
{
    BufferPtr b = make("a\nb\rc");
    // Only the line feed turns into U+2028; the carriage return stays. The literal is split so
    // that the letter b is not read as another hex digit.
    EXPECT_EQ(stringWithBufferReplacingNewlinesWithLineSeparators(b.get()), std::string("a\xE2\x80\xA8" "b\rc"));
    BufferPtr broken(bufnew(8));
    bufputc(broken.get(), 0xFF);
    EXPECT_EQ(stringWithBufferReplacingNewlinesWithLineSeparators(broken.get()), std::nullopt);
}

} // namespace
} // namespace sm
