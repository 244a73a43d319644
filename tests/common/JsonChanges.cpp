/*
 * Flattens JSON trees into sorted maps from path to end value, then either takes the difference of
 * two such maps or lays a stored difference over one. Both directions go through the same
 * recursive walk and the same key escaping, so a path in a stored change names the same place in
 * the base it is applied to. Applying gives a flat map and rebuilds no tree, so its result is to
 * be compared with a flattened value.
 */
#include "common/JsonChanges.h"

#include <QJsonArray>

namespace sm::test {
namespace {

QString escapedKey(QString key)
{
    // The tilde has to go first: replaced later, it would escape again the tildes that the other
    // two steps bring in.
    return key.replace(QLatin1Char('~'), QLatin1String("~0"))
        .replace(QLatin1Char('/'), QLatin1String("~1"))
        .replace(QLatin1Char('['), QLatin1String("~2"));
}

// An empty array passes the loop without a hit and counts as an end value, as an empty object
// does. Flattening would otherwise walk into it, find nothing and lose it without a trace.
bool isEndValue(const QJsonValue& value)
{
    if (value.isObject())
        return value.toObject().isEmpty();
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            if (item.isObject() || item.isArray())
                return false;
    }
    return true;
}

void flatten(const QJsonValue& value, const QString& path, FlatJson& flat)
{
    if (isEndValue(value)) {
        flat.emplace(path, value);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            flatten(member.value(), path + QLatin1Char('/') + escapedKey(member.key()), flat);
    } else {
        const QJsonArray array = value.toArray();
        for (qsizetype index = 0; index < array.size(); ++index)
            flatten(array[index], path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']'), flat);
    }
}

} // namespace

FlatJson flattenJson(const QJsonValue& value)
{
    FlatJson flat;
    flatten(value, QString(), flat);
    return flat;
}

QJsonObject jsonChanges(const QJsonValue& from, const QJsonValue& to)
{
    const FlatJson before = flattenJson(from);
    const FlatJson after = flattenJson(to);
    QJsonObject changed;
    QJsonArray removed;
    for (const auto& [path, value] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != value)
            changed.insert(path, value);
    }
    for (const auto& [path, value] : before)
        if (!after.count(path))
            removed.append(path);
    return QJsonObject{{QStringLiteral("changed"), changed}, {QStringLiteral("removed"), removed}};
}

FlatJson applyJsonChanges(const QJsonValue& base, const QJsonObject& changes)
{
    FlatJson flat = flattenJson(base);
    for (const QJsonValue& path : changes.value(QStringLiteral("removed")).toArray())
        flat.erase(path.toString());
    const QJsonObject changed = changes.value(QStringLiteral("changed")).toObject();
    for (auto change = changed.begin(); change != changed.end(); ++change)
        flat.insert_or_assign(change.key(), change.value());
    return flat;
}

} // namespace sm::test
