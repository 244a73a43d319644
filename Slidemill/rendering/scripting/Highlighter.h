#pragma once
// The program's one code highlighter: a list of providers (highlight.js
// first) and a cache of highlighted code, used from any thread.

#include "rendering/scripting/HighlightCache.h"
#include "rendering/scripting/HighlightProvider.h"
#include "rendering/scripting/HighlightedCode.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace sm {

class Highlighter {
public:
    // Without providers: nothing is supported.
    Highlighter() = default;
    Highlighter(const Highlighter&) = delete;
    Highlighter& operator=(const Highlighter&) = delete;

    void addHighlightProvider(std::shared_ptr<HighlightProvider> provider);
    // Has every provider prepare for questions now (the script engine
    // starts loading), for a program that will soon ask.
    void startLoading() const;

    // Lower-cases the name; true when any provider supports it.
    bool supportsLanguage(const QString& language) const;
    // Every provider's names, lower-cased, each once.
    QStringList supportedLanguages() const;
    // The HTML of the first provider; nothing without providers.
    std::optional<QString> highlight(const QString& code, const QString& language) const;
    // The first provider's HTML read into runs, kept in the cache by
    // lower-cased language and code.
    std::optional<HighlightedCode> highlightedCode(const QString& code, const QString& language) const;
    // The supported name nearest to the name as written, when it is at most
    // one edit (insertion, deletion, substitution, or swap of neighbours)
    // away; the first met wins a tie.
    std::optional<QString> suggestionForUnsupportedLanguage(const QString& language) const;

    const HighlightCache& cache() const { return m_cache; }

private:
    std::vector<std::shared_ptr<HighlightProvider>> providers() const;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<HighlightProvider>> m_providers;
    mutable HighlightCache m_cache;
};

// The edit distance between two names: insertions, deletions, substitutions
// and swaps of neighbouring characters, each counting one.
int languageNameDistance(const QString& a, const QString& b);

} // namespace sm
