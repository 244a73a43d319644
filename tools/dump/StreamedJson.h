#pragma once
// Writes a JSON object whose one long array is made element by element, in
// the very text QJsonDocument::toJson(Indented) makes of the whole object,
// so that the array never stands whole in memory: the dump of a deck of
// thousands of slides holds one slide's JSON at a time.

#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <functional>

class QIODevice;

namespace sm::dump {

// The object (without the array, or with it empty) is written with the
// array under the key (a key of the object itself, not of a nested one):
// `count` elements, each made by `element` when it is written. False when a
// write fails.
bool writeJsonWithStreamedArray(QIODevice& out, const QJsonObject& object, const QString& key, std::size_t count,
                                const std::function<QJsonObject(std::size_t index)>& element);

} // namespace sm::dump
