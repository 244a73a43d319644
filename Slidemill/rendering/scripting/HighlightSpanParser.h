#pragma once
// Reads the HTML that highlight.js writes: text with the five entities it
// escapes (&amp; &lt; &gt; &quot; &#x27;) and nested <span class="…">
// elements. Each character takes the bucket of the innermost span whose
// class is in the table; a span of another class passes its parent's on.

#include "rendering/scripting/HighlightedCode.h"

#include <QString>

namespace sm::HighlightSpanParser {

// Tolerant: an unknown entity stays as written, an unmatched closing tag is
// ignored, any other tag is dropped.
HighlightedCode parse(const QString& html);

} // namespace sm::HighlightSpanParser
