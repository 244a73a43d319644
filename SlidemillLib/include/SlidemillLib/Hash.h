#pragma once
// Deterministic hashing for value types. Value objects hash their members in
// declaration order as h = h * 31 + memberHash; the hash never depends on a
// per-process seed, so it can be stored, compared across runs and tested.

#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sm {

using Hash = std::uint64_t;

// Folds one member hash into a running value.
constexpr Hash combineHash(Hash h, Hash member) { return h * 31u + member; }

// FNV-1a over bytes: stable across processes and machines.
constexpr Hash hashBytes(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    Hash h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Declared before any definition so that each overload can hash members of
// every other kind (an optional list, a list of pointers …) whatever the
// order of the definitions below.
template <class T> Hash hashValue(const std::optional<T>& v);
template <class T> Hash hashValue(const std::shared_ptr<T>& p);
template <class T> Hash hashValue(const std::vector<T>& list);

inline Hash hashValue(std::string_view s) { return hashBytes(s.data(), s.size()); }
inline Hash hashValue(const std::string& s) { return hashBytes(s.data(), s.size()); }
inline Hash hashValue(const QString& s) { return hashBytes(s.constData(), std::size_t(s.size()) * sizeof(QChar)); }
inline Hash hashValue(const QByteArray& s) { return hashBytes(s.constData(), std::size_t(s.size())); }
inline Hash hashValue(bool b) { return b ? 1 : 0; }

template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
constexpr Hash hashValue(T v) { return static_cast<Hash>(v); }

inline Hash hashValue(double d)
{
    if (d == 0.0)
        d = 0.0; // +0 and -0 compare equal, so they must hash alike
    return hashBytes(&d, sizeof d);
}
inline Hash hashValue(float f) { return hashValue(double(f)); }

// Colours hash their floating-point components and spec, like their equality.
inline Hash hashValue(const QColor& c)
{
    if (!c.isValid())
        return 0;
    float r, g, b, a;
    c.getRgbF(&r, &g, &b, &a);
    Hash h = 0;
    for (float v : {r, g, b, a})
        h = combineHash(h, hashValue(v));
    return h;
}

// Anything with a hash() member (the program's value objects).
template <class T>
    requires requires(const T& t) { { t.hash() } -> std::convertible_to<Hash>; }
Hash hashValue(const T& v) { return v.hash(); }

// A missing value hashes as 0.
template <class T>
Hash hashValue(const std::optional<T>& v) { return v ? hashValue(*v) : 0; }

template <class T>
Hash hashValue(const std::shared_ptr<T>& p) { return p ? hashValue(*p) : 0; }

template <class T>
Hash hashValue(const std::vector<T>& list)
{
    Hash h = 0;
    for (const auto& item : list)
        h = combineHash(h, hashValue(item));
    return h;
}

// hashMembers(a, b, c) == ((0*31 + hash(a))*31 + hash(b))*31 + hash(c)
template <class... Members>
Hash hashMembers(const Members&... members)
{
    Hash h = 0;
    ((h = combineHash(h, hashValue(members))), ...);
    return h;
}

// A hasher for unordered containers keyed by values with hashValue().
struct ValueHasher {
    template <class T>
    std::size_t operator()(const T& v) const { return static_cast<std::size_t>(hashValue(v)); }
};

} // namespace sm
