#pragma once
// Fills the text document of an interface text view with styled text: the
// runs' fonts (looked up among the bundled faces), colours, underlines and
// links, and each paragraph's alignment, indents and spacing. The document
// is laid out on the 72-dpi typesetting device, so that one point of the
// text is one unit of the view, as in the rest of the interface.

#include "platform/AttributedString.h"
#include "toolkit/AppStylesheet.h"

class QTextDocument;

namespace sm {

void setAttributedText(QTextDocument& document, const AttributedString& text);
// One piece of interface text in an attribute set of the AppStylesheet.
void setAttributedText(QTextDocument& document, const QString& text, const AppTextAttributes& attributes);

} // namespace sm
