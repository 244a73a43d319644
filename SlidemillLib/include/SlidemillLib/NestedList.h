#pragma once
// A list whose elements may themselves be lists, for the helpers that care
// about nesting (flatten one level, map recursively).

#include <variant>
#include <vector>

namespace sm {

template <class T>
struct Nested {
    // std::monostate is the "nothing" marker that map() leaves in place.
    std::variant<std::monostate, T, std::vector<Nested>> value;

    Nested() = default;
    Nested(T v) : value(std::move(v)) {}
    Nested(std::vector<Nested> list) : value(std::move(list)) {}
    Nested(std::initializer_list<Nested> list) : value(std::vector<Nested>(list)) {}

    bool isNothing() const { return std::holds_alternative<std::monostate>(value); }
    bool isList() const { return std::holds_alternative<std::vector<Nested>>(value); }
    const std::vector<Nested>& list() const { return std::get<std::vector<Nested>>(value); }
    const T& item() const { return std::get<T>(value); }

    bool operator==(const Nested&) const = default;
};

// One level: a list element is replaced by its elements; deeper nesting stays.
template <class T>
std::vector<Nested<T>> flatten(const std::vector<Nested<T>>& list)
{
    std::vector<Nested<T>> result;
    for (const auto& element : list) {
        if (element.isList())
            result.insert(result.end(), element.list().begin(), element.list().end());
        else
            result.push_back(element);
    }
    return result;
}

// map() in which a result that is a list is itself deep-mapped with the same
// callback.
template <class T, class F>
std::vector<Nested<T>> deepMap(const std::vector<Nested<T>>& list, F&& transform)
{
    std::vector<Nested<T>> result;
    result.reserve(list.size());
    for (const auto& element : list) {
        Nested<T> mapped = transform(element);
        if (mapped.isList())
            mapped = Nested<T>(deepMap(mapped.list(), transform));
        result.push_back(std::move(mapped));
    }
    return result;
}

} // namespace sm
