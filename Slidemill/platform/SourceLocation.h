#pragma once
// Where a call was written, recorded through a default argument. Our own
// small type instead of std::source_location: the clang that builds the
// sanitizer and fuzzing builds cannot compile the standard library's.

#include <cstdint>

namespace sm {

class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), std::uint_least32_t line = __builtin_LINE())
    {
        return SourceLocation(file, line);
    }

    constexpr SourceLocation() = default;
    constexpr const char* file_name() const { return m_file; }
    constexpr std::uint_least32_t line() const { return m_line; }

private:
    constexpr SourceLocation(const char* file, std::uint_least32_t line)
        : m_file(file)
        , m_line(line)
    {
    }

    const char* m_file = "";
    std::uint_least32_t m_line = 0;
};

} // namespace sm
