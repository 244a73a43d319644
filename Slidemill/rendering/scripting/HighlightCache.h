#pragma once
// Highlighted code kept by language and code, so that reading a saved deck
// again highlights only the code blocks that changed. Least recently used
// entries go first once the code held exceeds the budget. Thread-safe.

#include "rendering/scripting/HighlightedCode.h"

#include <QHash>
#include <QString>

#include <list>
#include <mutex>
#include <optional>
#include <utility>

namespace sm {

class HighlightCache {
public:
    // The budget counts the characters of the cached code.
    explicit HighlightCache(qsizetype maximumCodeLength = 4 * 1024 * 1024);

    // The language is compared as given: the caller lower-cases it.
    std::optional<HighlightedCode> find(const QString& language, const QString& code);
    // Code longer than the whole budget is not kept.
    void insert(const QString& language, const QString& code, HighlightedCode highlighted);

    qsizetype codeLength() const;
    qsizetype count() const;

private:
    using Key = std::pair<QString, QString>; // language, code
    struct Entry {
        Key key;
        HighlightedCode highlighted;
    };
    void evictOverBudget();

    const qsizetype m_maximumCodeLength;
    mutable std::mutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    QHash<Key, std::list<Entry>::iterator> m_index;
    qsizetype m_codeLength = 0;
};

} // namespace sm
