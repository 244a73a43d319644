#pragma once
// Helpers on dictionaries (QVariantMap), lists and index sets, and the deep
// walk of element trees. None changes its argument unless its name says so
// (brk_addObjectIfNotNil) and none keeps state.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

namespace sm {

namespace DictionaryExtras {

// A copy in which the key holds the value, or without the key when the
// value is nothing.
QVariantMap brk_dictionaryByReplacingValue(const QVariantMap& dictionary, const std::optional<QVariant>& value,
                                           const QString& key);
// The value of the first key (in key order) that passes the test; nothing
// when none does.
std::optional<QVariant> brk_objectForKeyPassingTest(const QVariantMap& dictionary,
                                                    const std::function<bool(const QString& key)>& test);
// Nested dictionaries flattened into "outer.inner" keys:
// {a: {b: {c: 1}}, d: 2} gives {"a.b.c": 1, d: 2}; empty nested
// dictionaries vanish. When two paths give one key, the later one wins.
QVariantMap brk_flatten(const QVariantMap& dictionary);
// The same values under the callback's keys.
QVariantMap brk_dictionaryByMappingKeys(const QVariantMap& dictionary,
                                        const std::function<QString(const QString& key)>& mapping);

} // namespace DictionaryExtras

namespace ArrayExtras {

// Appends the object unless it is nothing (a null pointer or an empty optional).
template <class T>
void brk_addObjectIfNotNil(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& object)
{
    if (object)
        list.push_back(object);
}
template <class T>
void brk_addObjectIfNotNil(std::vector<T>& list, const std::optional<T>& object)
{
    if (object)
        list.push_back(*object);
}
template <class T>
void brk_addObjectIfNotNil(std::vector<T*>& list, T* object)
{
    if (object)
        list.push_back(object);
}

} // namespace ArrayExtras

namespace IndexSetExtras {

// Every index of the set, as a new hash set (to compare index sets of two
// deck comparisons).
template <class IndexSet>
std::unordered_set<std::size_t> brk_allIndexes(const IndexSet& indexes)
{
    std::unordered_set<std::size_t> result;
    for (const auto& index : indexes)
        result.insert(std::size_t(index));
    return result;
}

} // namespace IndexSetExtras

// Depth-first, pre-order walk of a list of elements and their descendants.
// `children(element)` gives a pointer to the element's own list of children,
// or null when the element has none to walk. The block gets each element and
// the stop flag of the element's level: setting it ends the walk of that
// level once the element's own descendants have been walked; outer levels go on.
template <class T, class Children, class Block>
void deepEnumerateObjectsUsingBlock(const std::vector<T>& list, const Children& children, const Block& block)
{
    bool stop = false;
    for (const T& element : list) {
        block(element, stop);
        if (const std::vector<T>* nested = children(element))
            deepEnumerateObjectsUsingBlock(*nested, children, block);
        if (stop)
            break;
    }
}

} // namespace sm
