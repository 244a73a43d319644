/*
 * Answers questions about code languages and turns code into coloured runs by asking a list of
 * providers. Each query copies the list under the mutex and calls the providers after releasing
 * it, so a slow script call does not hold up a thread that adds a provider. Highlighted code goes
 * from the first provider's HTML through the span parser into the cache, which is looked at before
 * a provider is asked. The program-wide instance is put together here with one provider.
 */
#include "rendering/scripting/Highlighter.h"

#include "foundation/Services.h"
#include "rendering/scripting/HighlightJSProvider.h"
#include "rendering/scripting/HighlightSpanParser.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace sm {

namespace {

// Does not own the provider: the highlighter's list does. It is a global because a post routine is
// a plain function without arguments.
HighlightJSProvider* sharedProvider = nullptr;

// The engine's thread must end while the application still exists.
void shutDownSharedProvider()
{
    if (sharedProvider)
        sharedProvider->shutDown();
}

} // namespace

Highlighter& Services::highlighter()
{
    // Kept for the process: code blocks may be made until the very end.
    return made(m_highlighter, [] {
        auto* highlighter = new Highlighter;
        // Answers are kept in the user's cache folder, so that a talk read
        // again starts no script engine.
        auto provider = std::make_shared<HighlightJSProvider>(
            HighlightJSProvider::bundledScripts(), HighlightJSProvider::defaultCallTimeLimit,
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Highlighting"));
        // Taken before the move below, which leaves the local pointer empty.
        sharedProvider = provider.get();
        highlighter->addHighlightProvider(std::move(provider));
        // Post routines run while the application object is being destroyed, so one is registered
        // only when that object exists.
        if (QCoreApplication::instance())
            qAddPostRoutine(&shutDownSharedProvider);
        return keptForTheProcess(highlighter);
    });
}

void Highlighter::addHighlightProvider(std::shared_ptr<HighlightProvider> provider)
{
    const std::lock_guard lock(m_mutex);
    m_providers.push_back(std::move(provider));
}

void Highlighter::startLoading() const
{
    for (const auto& provider : providers())
        provider->startLoading();
}

std::vector<std::shared_ptr<HighlightProvider>> Highlighter::providers() const
{
    const std::lock_guard lock(m_mutex);
    // The copied shared pointers keep the providers alive while a caller asks them without the
    // lock.
    return m_providers;
}

bool Highlighter::supportsLanguage(const QString& language) const
{
    const QString name = language.toLower();
    const auto list = providers();
    return std::any_of(list.begin(), list.end(), [&](const auto& provider) { return provider->supportsLanguage(name); });
}

QStringList Highlighter::supportedLanguages() const
{
    QStringList names;
    for (const auto& provider : providers())
        for (const QString& name : provider->supportedLanguages()) {
            const QString lower = name.toLower();
            // Names differing only in case become one. The order of first meeting is kept, and it
            // decides ties between suggestions.
            if (!names.contains(lower))
                names.append(lower);
        }
    return names;
}

std::optional<QString> Highlighter::highlight(const QString& code, const QString& language) const
{
    const auto list = providers();
    if (list.empty())
        return std::nullopt;
    return list.front()->highlight(code, language);
}

std::optional<HighlightedCode> Highlighter::highlightedCode(const QString& code, const QString& language) const
{
    const QString name = language.toLower();
    // The lower-cased name is both the key and the question, so "CPP" and "cpp" share an entry. No
    // lock of this class spans lookup and insertion, so two threads may both work out the same
    // code.
    if (std::optional<HighlightedCode> cached = m_cache.find(name, code))
        return cached;
    const std::optional<QString> html = highlight(code, name);
    // A missing answer is not cached, so the same code is asked again next time.
    if (!html)
        return std::nullopt;
    HighlightedCode highlighted = HighlightSpanParser::parse(*html);
    m_cache.insert(name, code, highlighted);
    return highlighted;
}

std::optional<QString> Highlighter::suggestionForUnsupportedLanguage(const QString& language) const
{
    std::optional<QString> best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QString& name : supportedLanguages()) {
        const int distance = languageNameDistance(language, name);
        // Strictly less, so the earlier of two equally near names stays. Capitals count as edits,
        // because the supported names are lower-case: "swfit" is one swap from "swift", but
        // "Swfit" is two edits away and gets no suggestion.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    return bestDistance <= 1 ? best : std::nullopt;
}

int languageNameDistance(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Three rows: two back (for swaps), the previous and the current.
    std::vector<int> twoBack(std::size_t(m + 1)), previous(std::size_t(m + 1)), current(std::size_t(m + 1));
    // Row zero: reaching the first j characters from an empty name takes j insertions.
    for (qsizetype j = 0; j <= m; ++j)
        previous[std::size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int d = std::min({previous[std::size_t(j)] + 1, current[std::size_t(j - 1)] + 1, previous[std::size_t(j - 1)] + cost});
            // A swap of neighbours continues from two rows and two columns back. For "ab" and "ba"
            // the last cell becomes 0 + 1 = 1 instead of the 2 that two substitutions would cost.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                d = std::min(d, twoBack[std::size_t(j - 2)] + 1);
            current[std::size_t(j)] = d;
        }
        // After both swaps twoBack holds row i - 1 and previous holds row i; current holds the
        // oldest row, which the next round overwrites.
        twoBack.swap(previous);
        previous.swap(current);
    }
    // The rotation left the last finished row in previous. With an empty first name that is still
    // row zero, giving the length of the second.
    return previous[std::size_t(m)];
}

} // namespace sm
