#pragma once
// Collection helpers over std::vector. None changes its argument; each makes
// one pass. "Nothing" is an empty std::optional or a null pointer: map keeps
// such results in place (the list keeps its length) and compact drops them.

#include "SlidemillLib/Hash.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sm {

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept ValueHashable = requires(const T& v) { { hashValue(v) } -> std::convertible_to<Hash>; };

template <class T>
struct DefaultHasher {
    std::size_t operator()(const T& v) const
    {
        if constexpr (ValueHashable<T>)
            return static_cast<std::size_t>(hashValue(v));
        else
            return std::hash<T>{}(v);
    }
};

// Equality of elements: pointers to values compare their values.
template <class T>
bool elementsEqual(const T& a, const T& b)
{
    if constexpr (IsSharedPtr<T>::value) {
        if (!a || !b)
            return !a && !b;
        return *a == *b;
    } else {
        return a == b;
    }
}
} // namespace detail

// Two lists hold equal elements in the same order; pointers to values
// compare their values (the same pointer, or two nulls, are equal).
template <class T>
bool sameValues(const std::vector<T>& a, const std::vector<T>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T& x, const T& y) { return x == y || detail::elementsEqual(x, y); });
}

// The callback's results in order, "nothing" results included.
template <class T, class F>
auto map(const std::vector<T>& list, F&& transform)
{
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    std::vector<R> result;
    result.reserve(list.size());
    for (const auto& item : list)
        result.push_back(transform(item));
    return result;
}

template <class T, class F>
void each(const std::vector<T>& list, F&& visit)
{
    for (const auto& item : list)
        visit(item);
}

// Keeps the elements the test accepts; the test may take (element) or
// (element, index).
template <class T, class F>
std::vector<T> filter(const std::vector<T>& list, F&& test)
{
    std::vector<T> result;
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool keep;
        if constexpr (std::is_invocable_v<F&, const T&, std::size_t>)
            keep = test(list[i], i);
        else
            keep = test(list[i]);
        if (keep)
            result.push_back(list[i]);
    }
    return result;
}

// Drops the "nothing" entries: empty optionals are unwrapped away, null
// pointers removed.
template <class T>
std::vector<T> compact(const std::vector<std::optional<T>>& list)
{
    std::vector<T> result;
    for (const auto& item : list)
        if (item)
            result.push_back(*item);
    return result;
}

template <class T>
std::vector<std::shared_ptr<T>> compact(const std::vector<std::shared_ptr<T>>& list)
{
    return filter(list, [](const std::shared_ptr<T>& p) { return p != nullptr; });
}

template <class T>
std::vector<T*> compact(const std::vector<T*>& list)
{
    return filter(list, [](T* p) { return p != nullptr; });
}

// One level of nesting removed.
template <class T>
std::vector<T> flatten(const std::vector<std::vector<T>>& lists)
{
    std::vector<T> result;
    for (const auto& list : lists)
        result.insert(result.end(), list.begin(), list.end());
    return result;
}

template <class T>
std::optional<T> firstObject(const std::vector<T>& list)
{
    if (list.empty())
        return std::nullopt;
    return list.front();
}

// True when every element passes; true for an empty list.
template <class T, class F>
bool all(const std::vector<T>& list, F&& test)
{
    return std::all_of(list.begin(), list.end(), std::forward<F>(test));
}

// True when at least one element passes; false for an empty list.
template <class T, class F>
bool some(const std::vector<T>& list, F&& test)
{
    return std::any_of(list.begin(), list.end(), std::forward<F>(test));
}

// The first occurrence of each element, in order.
template <class T, class Hasher = detail::DefaultHasher<T>>
std::vector<T> uniq(const std::vector<T>& list)
{
    struct Equal {
        bool operator()(const T& a, const T& b) const { return detail::elementsEqual(a, b); }
    };
    struct HashOf {
        std::size_t operator()(const T& v) const
        {
            if constexpr (detail::IsSharedPtr<T>::value)
                return v ? detail::DefaultHasher<std::remove_cv_t<typename T::element_type>>{}(*v) : 0;
            else
                return Hasher{}(v);
        }
    };
    std::unordered_set<T, HashOf, Equal> seen;
    std::vector<T> result;
    for (const auto& item : list)
        if (seen.insert(item).second)
            result.push_back(item);
    return result;
}

// Runs of adjacent elements; a new run starts where sameRun(previous, current)
// answers false.
template <class T, class F>
std::vector<std::vector<T>> group(const std::vector<T>& list, F&& sameRun)
{
    std::vector<std::vector<T>> runs;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i == 0 || !sameRun(list[i - 1], list[i]))
            runs.emplace_back();
        runs.back().push_back(list[i]);
    }
    return runs;
}

// group() by equal keys. The accessor may answer an optional: two missing
// keys count as different, so elements without a key stand alone.
template <class T, class F>
std::vector<std::vector<T>> groupBy(const std::vector<T>& list, F&& key)
{
    return group(list, [&](const T& previous, const T& current) {
        auto a = key(previous);
        auto b = key(current);
        if constexpr (detail::IsOptional<decltype(a)>::value) {
            if (!a || !b)
                return false;
            return *a == *b;
        } else {
            return a == b;
        }
    });
}

// All but the last element; nothing for an empty list.
template <class T>
std::optional<std::vector<T>> arrayByRemovingLastObject(const std::vector<T>& list)
{
    if (list.empty())
        return std::nullopt;
    return std::vector<T>(list.begin(), list.end() - 1);
}

// All but the first element; empty when the list has fewer than two.
template <class T>
std::vector<T> arrayByRemovingFirstObject(const std::vector<T>& list)
{
    if (list.size() < 2)
        return {};
    return std::vector<T>(list.begin() + 1, list.end());
}

template <class T>
std::vector<T> arrayByRemovingObject(const std::vector<T>& list, const T& object)
{
    return filter(list, [&](const T& item) { return !detail::elementsEqual(item, object); });
}

template <class T>
std::vector<T> arrayByRemovingObjects(const std::vector<T>& list, const std::vector<T>& objects)
{
    return filter(list, [&](const T& item) {
        return std::none_of(objects.begin(), objects.end(),
                            [&](const T& o) { return detail::elementsEqual(item, o); });
    });
}

// Identity, not equality: true only when that very object is in the list.
template <class T, class U>
bool brk_containsObjectIdenticalTo(const std::vector<std::shared_ptr<T>>& list, const U* object)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::shared_ptr<T>& p) { return p.get() == object; });
}

template <class T, class U>
bool brk_containsObjectIdenticalTo(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<U>& object)
{
    return brk_containsObjectIdenticalTo(list, object.get());
}

template <class T>
bool brk_containsObjectIdenticalTo(const std::vector<T*>& list, const T* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// The deepest folder common to all paths: the shared leading components,
// without the last one when they do not name an existing folder. Nothing for
// an empty list.
std::optional<QString> commonAncestorDirectory(const QStringList& paths);

} // namespace sm
