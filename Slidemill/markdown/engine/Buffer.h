#pragma once
// Growable byte buffers: the one way text travels between the Markdown
// engine and the callbacks of its user. Every size counts bytes; the data is
// not NUL-terminated unless bufcstr() makes it so.
//
// Memory shortage and the size cap are silent: an append that cannot get the
// room it needs appends nothing and leaves the buffer valid and unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sm {

// No buffer grows beyond this through bufgrow(): 16 MiB.
inline constexpr size_t BUFFER_MAX_ALLOC_SIZE = 16 * 1024 * 1024;

struct buf {
    uint8_t* data = nullptr; // contents, may be null while empty
    size_t size = 0;         // bytes in use
    size_t capacity = 0;     // bytes allocated at data
    size_t unit = 0;         // allocation granularity; 0 means the buffer cannot grow
};

// A new empty buffer growing in steps of `unit` bytes, or null without memory.
buf* bufnew(size_t unit);
// Frees the data and the buffer; null is ignored.
void bufrelease(buf* b);
// Frees the data and empties the buffer; the unit stays. Null is ignored.
void bufreset(buf* b);

// Makes room for `needed` bytes. Returns 0 on success, -1 when `needed`
// exceeds BUFFER_MAX_ALLOC_SIZE or memory cannot be obtained (the buffer is
// then unchanged). The capacity grows geometrically (at least doubling, in
// whole units, never beyond the cap), so a run of appends costs linear time.
int bufgrow(buf* b, size_t needed);

void bufput(buf* b, const void* data, size_t count);
void bufputs(buf* b, const char* text); // without the terminator
void bufputc(buf* b, int byte);
void bufprintf(buf* b, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Compares the buffer's start with `prefix` while both last: the difference
// of the first differing bytes (buffer minus prefix), else 0.
int bufprefix(const buf* b, const char* prefix);
// The data NUL-terminated (the terminator is not counted in size), or null
// when the buffer cannot grow by that byte.
const char* bufcstr(buf* b);
// Removes the first `count` bytes.
void bufslurp(buf* b, size_t count);

// A stack of pointers; entries at and beyond `size` keep what they last held,
// which is how the engine reuses its work buffers.
struct buf_stack {
    void** items = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};

int stack_init(buf_stack* stack, size_t capacity); // 8 when capacity is 0
int stack_grow(buf_stack* stack, size_t capacity);
int stack_push(buf_stack* stack, void* item);
void* stack_pop(buf_stack* stack);
void* stack_top(const buf_stack* stack);
void stack_free(buf_stack* stack); // the items themselves are not freed

// Conversions for the object layer. The result is UTF-8; no value means the
// bytes are not valid UTF-8 (which the empty string, from a null or empty
// buffer, is not).
// The length of the UTF-8 sequence at s, which has `available` bytes, or 0
// when no well-formed one starts there. Strict UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF.
size_t utf8_sequence_length(const uint8_t* s, size_t available);

std::optional<std::string> stringWithBuffer(const buf* b);
// As stringWithBuffer(), with every line feed replaced by U+2028 LINE
// SEPARATOR (E2 80 A8).
std::optional<std::string> stringWithBufferReplacingNewlinesWithLineSeparators(const buf* b);

} // namespace sm
