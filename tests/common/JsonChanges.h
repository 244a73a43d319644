#pragma once
// A JSON value kept as the changes it needs from another one: every value
// that differs, is added or is gone, by its path. Reference files of many
// near-copies (one theme in each of its colour schemes) keep one full file
// and, per copy, only its changes; a change that all copies share then
// changes the full file alone.
//
// A path names each step from the top: "/key" into an object, "[3]" into
// an array ("/slides[2]/text[0]/kind"). Numbers, strings, booleans, null,
// arrays of these and empty objects are the values paths end at, so an
// array of numbers ("range": [0, 14]) is one value. In keys "~" is written
// "~0", "/" "~1" and "[" "~2".

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <map>

namespace sm::test {

using FlatJson = std::map<QString, QJsonValue>;

// Every path of the value with the value it ends at.
FlatJson flattenJson(const QJsonValue& value);

// {"changed": {path: value, ...}, "removed": [path, ...]}: what turns `from`
// into `to` (changed holds the added paths too).
QJsonObject jsonChanges(const QJsonValue& from, const QJsonValue& to);

// The paths of `base` with the changes made; for jsonChanges(base, to) the
// paths of `to`.
FlatJson applyJsonChanges(const QJsonValue& base, const QJsonObject& changes);

} // namespace sm::test
