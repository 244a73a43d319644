#pragma once
// JSON as the reference files keep it: an object or array that fits in
// MaximumLineLength columns, or that holds no object or array, stays on one
// line; larger ones put each member on its own line, indented four spaces.
// A text style, a font or a paragraph style is then one line, so a diff
// shows which one changed without pages of braces. Keys come sorted,
// numbers as Qt writes them.

#include <QJsonValue>
#include <QString>

namespace sm::test {

inline constexpr qsizetype MaximumLineLength = 160;

// The text, ending in a line feed.
QString referenceJson(const QJsonValue& value);

} // namespace sm::test
