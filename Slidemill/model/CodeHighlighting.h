#pragma once
// What code blocks need from the syntax highlighter, which lives in a higher
// layer: the program sets one in its services at start
// (Services::setCodeHighlighting), and code blocks ask it when they are
// made. Without one, no language is supported and code stays plain.

#include "platform/AttributedString.h"

#include <QString>

#include <optional>

namespace sm {

class CodeHighlighting {
public:
    virtual ~CodeHighlighting() = default;

    // The code with one placeholder foreground colour per run: red 0, green 0
    // and blue n for syntax colour bucket n (0 to 4); white for text that
    // belongs to no bucket. Nothing when the code cannot be highlighted.
    // Callable from any thread.
    virtual std::optional<AttributedString> highlightedText(const QString& code, const QString& language) const = 0;
    // Letter case does not matter.
    virtual bool supportsLanguage(const QString& language) const = 0;
    // A supported name one edit away from the name as written, if any.
    virtual std::optional<QString> suggestionForUnsupportedLanguage(const QString& language) const = 0;
};

} // namespace sm
