#pragma once
// The Highlighter as the slide model's code highlighting: code blocks made
// anywhere in the program highlight through it once it is registered.

#include "model/CodeHighlighting.h"

namespace sm {

class Highlighter;

class HighlighterCodeHighlighting : public CodeHighlighting {
public:
    explicit HighlighterCodeHighlighting(const Highlighter& highlighter);

    std::optional<AttributedString> highlightedText(const QString& code, const QString& language) const override;
    bool supportsLanguage(const QString& language) const override;
    std::optional<QString> suggestionForUnsupportedLanguage(const QString& language) const override;

    // Sets the program's highlighter as what code blocks ask; its engine starts
    // loading now. The program, its tools and the tests call this at start.
    static void registerSharedHighlighter();

private:
    const Highlighter& m_highlighter;
};

} // namespace sm
