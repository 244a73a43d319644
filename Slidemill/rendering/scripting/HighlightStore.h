#pragma once
// What the highlighting scripts answered, kept on disk between runs, so that
// a talk read again needs no script engine at all: starting one and loading
// the library takes far longer than reading a few small files. The answers
// live in a folder named after a digest of the scripts' contents and of a
// version text, so changed scripts never meet old answers; each answer is a
// file named after a digest of its question, written whole or not at all,
// so that several processes may share the folder. Callers keep only answers
// the scripts gave: a call that failed or was interrupted is asked again.
// The scripts are read and digested on the first question, unless a file of
// their digests made with them (one SHA-256 a line) is given. Thread-safe.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace sm {

class HighlightStore {
public:
    // Answers for the scripts at those paths under the folder. An empty
    // folder, or a script that cannot be read, keeps nothing. When the file
    // of the scripts' digests can be read, it stands for the scripts.
    HighlightStore(QString folder, QStringList scriptPaths, QByteArray version, QString scriptDigestsPath = QString());

    std::optional<bool> supportsLanguage(const QString& language) const;
    void storeSupportsLanguage(const QString& language, bool supported) const;
    std::optional<QStringList> supportedLanguages() const;
    void storeSupportedLanguages(const QStringList& languages) const;
    // The HTML of the code in the language as the scripts were asked.
    std::optional<QString> highlight(const QString& code, const QString& language) const;
    void storeHighlight(const QString& code, const QString& language, const QString& html) const;

    // The folder holding the answers for these scripts; empty when nothing
    // is kept.
    QString answersFolder() const;

private:
    std::optional<QByteArray> read(const QByteArray& question) const;
    void write(const QByteArray& question, const QByteArray& answer) const;

    const QString m_folder;
    const QStringList m_scriptPaths;
    const QByteArray m_version;
    const QString m_scriptDigestsPath;
    mutable std::once_flag m_digested;
    mutable QString m_answersFolder;
    mutable std::mutex m_warningMutex;
    mutable bool m_warned = false;
};

} // namespace sm
