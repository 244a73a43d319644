#pragma once
// A readable text form of an element tree, one element a line, children
// indented two spaces under their parent:
//     TypeName ["content"] [{attributes}] [@position] [[]]
// Content and attributes are JSON and shown only when present, the position
// only when the element has one, and " []" marks a present but empty child
// list. Used by `slidemill-dump markdown` and by tests.

#include "markdown/MarkdownElement.h"

#include <QString>

namespace sm {

QString dumpMarkdownTree(const MarkdownElementList& elements);

// A JSON string literal, quotes included; line and paragraph separators are
// escaped so that every element stays on one line.
QString jsonQuoted(const QString& text);

} // namespace sm
