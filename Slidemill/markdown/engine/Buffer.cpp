/*
 * Implements growable byte buffers, a pointer stack and the conversion of buffers to checked UTF-8
 * strings. Appends make room through bufgrow and give up without changing the size when it fails,
 * so a caller who must know compares sizes. The string conversions copy the bytes out after
 * utf8_sequence_length has accepted each sequence in turn.
 */
#include "markdown/engine/Buffer.h"

#include "markdown/engine/Assert.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sm {

// The unit must be nonzero because bufgrow divides by it.
#define BUFFER_ASSERT(function, b) SM_ENGINE_ASSERT(function, b && b->unit)

buf* bufnew(size_t unit)
{
    auto* b = static_cast<buf*>(std::malloc(sizeof(buf)));
    if (!b)
        return nullptr;
    *b = buf{};
    b->unit = unit;
    return b;
}

void bufrelease(buf* b)
{
    if (!b)
        return;
    std::free(b->data);
    std::free(b);
}

void bufreset(buf* b)
{
    if (!b)
        return;
    std::free(b->data);
    // The buffer stays usable, so the freed pointer must go: bufgrow hands data to realloc, which
    // allocates afresh for null.
    b->data = nullptr;
    b->size = 0;
    b->capacity = 0;
}

int bufgrow(buf* b, size_t needed)
{
    BUFFER_ASSERT("bufgrow", b);
    if (needed > BUFFER_MAX_ALLOC_SIZE)
        return -1;
    if (b->capacity >= needed)
        return 0;
    // Doubling keeps repeated appends linear; whole units keep small buffers
    // from reallocating on every byte.
    size_t wanted = b->capacity * 2 > needed ? b->capacity * 2 : needed;
    // Rounds the increase up to whole units. With unit 64 and capacity 64, needing 65 gives wanted
    // 128 and a capacity of 128; from an empty buffer, needing 10 gives 64.
    size_t capacity = b->capacity + ((wanted - b->capacity + b->unit - 1) / b->unit) * b->unit;
    // The clamped capacity still covers needed, which passed the same limit above.
    if (capacity > BUFFER_MAX_ALLOC_SIZE)
        capacity = BUFFER_MAX_ALLOC_SIZE;
    // The result goes to a separate pointer because a failed realloc leaves the old block
    // allocated, and the buffer must go on owning it.
    void* data = std::realloc(b->data, capacity);
    if (!data)
        return -1;
    b->data = static_cast<uint8_t*>(data);
    b->capacity = capacity;
    return 0;
}

void bufput(buf* b, const void* data, size_t count)
{
    BUFFER_ASSERT("bufput", b);
    // Returns before memcpy, which must not be given a null pointer; a command without a value
    // arrives here as null with count 0.
    if (count == 0)
        return;
    if (b->size + count > b->capacity && bufgrow(b, b->size + count) < 0)
        return;
    std::memcpy(b->data + b->size, data, count);
    b->size += count;
}

void bufputs(buf* b, const char* text)
{
    bufput(b, text, std::strlen(text));
}

void bufputc(buf* b, int byte)
{
    BUFFER_ASSERT("bufputc", b);
    if (b->size >= b->capacity && bufgrow(b, b->size + 1) < 0)
        return;
    b->data[b->size++] = static_cast<uint8_t>(byte);
}

void bufprintf(buf* b, const char* format, ...)
{
    BUFFER_ASSERT("bufprintf", b);
    // Ensures at least one free byte, so that data is not null when the first attempt writes.
    if (b->size >= b->capacity && bufgrow(b, b->size + 1) < 0)
        return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(reinterpret_cast<char*>(b->data + b->size), b->capacity - b->size, format, args);
    va_end(args);
    if (n < 0)
        return;
    // vsnprintf returns the full length without the terminator, so a result equal to the free
    // space was cut short: 8 free bytes hold 7 characters.
    if (static_cast<size_t>(n) >= b->capacity - b->size) {
        if (bufgrow(b, b->size + n + 1) < 0)
            return;
        // The first call used up the argument list, so it has to be started again.
        va_start(args, format);
        n = std::vsnprintf(reinterpret_cast<char*>(b->data + b->size), b->capacity - b->size, format, args);
        va_end(args);
        if (n < 0)
            return;
    }
    b->size += n;
}

// Also returns 0 when the buffer is shorter than the prefix, even empty: "ab" matches "abc". A
// caller that needs the whole prefix must check the size too.
int bufprefix(const buf* b, const char* prefix)
{
    BUFFER_ASSERT("bufprefix", b);
    for (size_t i = 0; i < b->size && prefix[i]; ++i) {
        if (b->data[i] != static_cast<uint8_t>(prefix[i]))
            return b->data[i] - static_cast<uint8_t>(prefix[i]);
    }
    return 0;
}

const char* bufcstr(buf* b)
{
    BUFFER_ASSERT("bufcstr", b);
    if (b->size < b->capacity && b->data[b->size] == 0)
        return reinterpret_cast<const char*>(b->data);
    if (b->size + 1 > b->capacity && bufgrow(b, b->size + 1) < 0)
        return nullptr;
    // The next append overwrites this terminator and may move the data, so the returned pointer
    // serves only until the buffer changes.
    b->data[b->size] = 0;
    return reinterpret_cast<const char*>(b->data);
}

void bufslurp(buf* b, size_t count)
{
    BUFFER_ASSERT("bufslurp", b);
    // Handling this case first keeps the subtraction below from wrapping around. The capacity is
    // kept for later appends.
    if (count >= b->size) {
        b->size = 0;
        return;
    }
    b->size -= count;
    std::memmove(b->data, b->data + count, b->size);
}

// Overwrites items without freeing them, so a stack that already owns memory needs stack_free
// first.
int stack_init(buf_stack* stack, size_t capacity)
{
    stack->items = nullptr;
    stack->size = 0;
    stack->capacity = 0;
    return stack_grow(stack, capacity ? capacity : 8);
}

int stack_grow(buf_stack* stack, size_t capacity)
{
    if (stack->capacity >= capacity)
        return 0;
    auto* items = static_cast<void**>(std::realloc(stack->items, capacity * sizeof(void*)));
    if (!items)
        return -1;
    // New slots start as null, so a slot that was never filled can be told from one still holding
    // an earlier item.
    std::memset(items + stack->capacity, 0, (capacity - stack->capacity) * sizeof(void*));
    stack->items = items;
    stack->capacity = capacity;
    if (stack->size > capacity)
        stack->size = capacity;
    return 0;
}

int stack_push(buf_stack* stack, void* item)
{
    // Asks for twice the current size, which does nothing while the capacity suffices: at size 8
    // and capacity 8 it grows to 16, at size 4 it does not.
    if (stack_grow(stack, stack->size * 2) < 0)
        return -1;
    // Covers a stack with no capacity, as after stack_free, where twice a size of 0 asks for
    // nothing.
    if (stack->size >= stack->capacity && stack_grow(stack, stack->size + 1) < 0)
        return -1;
    stack->items[stack->size++] = item;
    return 0;
}

void* stack_pop(buf_stack* stack)
{
    if (!stack->size)
        return nullptr;
    return stack->items[--stack->size];
}

void* stack_top(const buf_stack* stack)
{
    if (!stack->size)
        return nullptr;
    return stack->items[stack->size - 1];
}

void stack_free(buf_stack* stack)
{
    std::free(stack->items);
    stack->items = nullptr;
    stack->size = 0;
    stack->capacity = 0;
}

// Reads s[0] before looking at available, so at least one byte must be there.
size_t utf8_sequence_length(const uint8_t* s, size_t available)
{
    const uint8_t c = s[0];
    if (c < 0x80)
        return 1;
    size_t length;
    // Narrowed for four lead bytes: E0 and F0 raise the low end against overlong forms, ED lowers
    // the high end to exclude surrogates, and F4 stops at U+10FFFF. Leads C0, C1 and stray
    // continuation bytes match no branch and give 0.
    uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else
        return 0;
    // Must come before the continuation bytes are read, as a sequence may be cut off by the end of
    // the data.
    if (length > available)
        return 0;
    if (s[1] < low || s[1] > high)
        return 0;
    for (size_t k = 2; k < length; ++k) {
        if (s[k] < 0x80 || s[k] > 0xBF)
            return 0;
    }
    return length;
}

namespace {

bool is_valid_utf8(const uint8_t* s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const size_t length = utf8_sequence_length(s + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace

std::optional<std::string> stringWithBuffer(const buf* b)
{
    if (!b || b->size == 0)
        return std::string();
    if (!is_valid_utf8(b->data, b->size))
        return std::nullopt;
    // Passing the size keeps zero bytes inside the text.
    return std::string(reinterpret_cast<const char*>(b->data), b->size);
}

std::optional<std::string> stringWithBufferReplacingNewlinesWithLineSeparators(const buf* b)
{
    std::optional<std::string> text = stringWithBuffer(b);
    if (!text)
        return text;
    std::string result;
    result.reserve(text->size());
    // Going byte by byte cannot split a character, since in UTF-8 a line feed byte never occurs
    // within a longer sequence. Each one replaced grows from one byte to three, so the reserved
    // size is only a minimum.
    for (char c : *text) {
        if (c == '\n')
            result += "\xE2\x80\xA8";
        else
            result += c;
    }
    return result;
}

} // namespace sm
