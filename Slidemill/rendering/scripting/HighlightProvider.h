#pragma once
// A source of syntax highlighting for the Highlighter: which languages it
// knows, and the HTML of highlighted code (nested <span class="…"> runs).

#include <QString>
#include <QStringList>

#include <optional>

namespace sm {

class HighlightProvider {
public:
    virtual ~HighlightProvider() = default;
    // The name as given; the Highlighter lower-cases it first.
    virtual bool supportsLanguage(const QString& language) const = 0;
    virtual QStringList supportedLanguages() const = 0;
    // Nothing when the code cannot be highlighted in that language.
    virtual std::optional<QString> highlight(const QString& code, const QString& language) const = 0;
    // Prepares whatever the answers need, ahead of the first question, for a
    // caller that knows questions will come; by default nothing.
    virtual void startLoading() const { }
};

} // namespace sm
