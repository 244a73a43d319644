#pragma once
// Which syntax colour bucket each highlight.js class takes.

#include <QStringView>

#include <cstdint>

namespace sm::HighlightClassMapping {

// The bucket (0 to 4) of a span's class attribute, looked up by its first
// class token ("hljs-title function_" is an "hljs-title"); HighlightBucketNone
// for a class outside the table.
std::uint8_t bucketForClassAttribute(QStringView classAttribute);

// The number of classes in the table.
int classCount();

} // namespace sm::HighlightClassMapping
