/*
 * Makes altered copies of dictionaries and searches them by key. QVariantMap iterates in key
 * order, and that order settles which entry is found first and which survives when two land on one
 * key.
 */
#include "foundation/CollectionExtras.h"

namespace sm::DictionaryExtras {

QVariantMap brk_dictionaryByReplacingValue(const QVariantMap& dictionary, const std::optional<QVariant>& value,
                                           const QString& key)
{
    QVariantMap result = dictionary;
    if (value)
        result.insert(key, *value);
    else
        result.remove(key);
    return result;
}

std::optional<QVariant> brk_objectForKeyPassingTest(const QVariantMap& dictionary,
                                                    const std::function<bool(const QString& key)>& test)
{
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        if (test(it.key()))
            return it.value();
    return std::nullopt;
}

namespace {
// The prefix is optional rather than empty at the top level, so an empty outer key still counts:
// {"": {a: 1}} gives ".a".
void flattenInto(QVariantMap& result, const std::optional<QString>& prefix, const QVariantMap& dictionary)
{
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QString key = prefix ? *prefix + QLatin1Char('.') + it.key() : it.key();
        // Only nested QVariantMaps are opened; a list is stored whole, with any dictionaries
        // inside it.
        if (it.value().typeId() == QMetaType::QVariantMap)
            flattenInto(result, key, it.value().toMap());
        else
            result.insert(key, it.value());
    }
}
} // namespace

QVariantMap brk_flatten(const QVariantMap& dictionary)
{
    QVariantMap result;
    flattenInto(result, std::nullopt, dictionary);
    return result;
}

QVariantMap brk_dictionaryByMappingKeys(const QVariantMap& dictionary,
                                        const std::function<QString(const QString& key)>& mapping)
{
    QVariantMap result;
    // When the callback gives two keys the same name, the value of the later original key replaces
    // the earlier one.
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        result.insert(mapping(it.key()), it.value());
    return result;
}

} // namespace sm::DictionaryExtras
