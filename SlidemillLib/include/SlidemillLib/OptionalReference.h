#pragma once
// A read-only view of a value that may be absent, for classes that keep
// the value and its presence apart to save room (a std::optional member
// pads each value to the next word). It reads like a const
// std::optional<T>&: test it, dereference it, take value_or; comparisons
// compare the values, never the addresses. It refers into its owner, so
// keep it no longer than the owner.

#include <optional>
#include <utility>

namespace sm {

template <class T>
class OptionalReference {
public:
    constexpr OptionalReference() = default;
    constexpr OptionalReference(std::nullopt_t) { }
    // Null means absent.
    constexpr explicit OptionalReference(const T* value)
        : m_value(value)
    {
    }

    constexpr bool has_value() const { return m_value != nullptr; }
    constexpr explicit operator bool() const { return m_value != nullptr; }

    // Only when present, as with std::optional.
    constexpr const T& operator*() const { return *m_value; }
    constexpr const T* operator->() const { return m_value; }

    const T& value() const
    {
        if (!m_value)
            throw std::bad_optional_access();
        return *m_value;
    }
    template <class U>
    T value_or(U&& fallback) const
    {
        return m_value ? *m_value : static_cast<T>(std::forward<U>(fallback));
    }

    // A copy of the value, for callers that keep it.
    operator std::optional<T>() const { return m_value ? std::optional<T>(*m_value) : std::nullopt; }

    friend bool operator==(OptionalReference a, OptionalReference b)
    {
        if (!a.m_value || !b.m_value)
            return !a.m_value && !b.m_value;
        return a.m_value == b.m_value || *a.m_value == *b.m_value;
    }
    friend bool operator==(OptionalReference a, std::nullopt_t) { return !a.m_value; }
    friend bool operator==(OptionalReference a, const std::optional<T>& b)
    {
        if (!a.m_value || !b)
            return !a.m_value && !b;
        return *a.m_value == *b;
    }
    friend bool operator==(OptionalReference a, const T& b) { return a.m_value && *a.m_value == b; }

private:
    const T* m_value = nullptr;
};

} // namespace sm
