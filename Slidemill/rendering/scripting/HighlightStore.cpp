/*
 * Keeps script answers on disk, one file for each question. The folder's name is a digest of the
 * version text and the scripts, and the file's name a digest of the question, so changed scripts
 * lead to another folder and old answers are simply not found. The public methods come in pairs
 * that build the same question, then pass it to read() or write(). Whatever fails on the way
 * counts as "not answered", and the caller asks the engine instead.
 */
#include "rendering/scripting/HighlightStore.h"

#include "platform/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace sm {

namespace {

// Names both folders and files, so changing it leaves existing answers unfound.
constexpr auto digestAlgorithm = QCryptographicHash::Sha256;

// Text as its UTF-16 units, so that any string (lone surrogates included)
// comes back exactly as it went in.
QByteArray units(const QString& text) { return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2); }

// Copies the units. An odd last byte would be dropped, which is why callers check for an even size
// first.
QString fromUnits(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

// Each question begins with its kind, and each part with its length, so
// that no two questions are the same text.
QByteArray question(const char* kind, const QString& first, const QString& second = QString())
{
    QByteArray text(kind);
    // For "supports" and "cpp" this gives "supports 3:", the six bytes of the name, then " 0:" for
    // the empty second part. Lengths count UTF-16 units, not bytes.
    for (const QString* part : {&first, &second}) {
        text += ' ';
        text += QByteArray::number(part->size());
        text += ':';
        text += units(*part);
    }
    return text;
}

} // namespace

HighlightStore::HighlightStore(QString folder, QStringList scriptPaths, QByteArray version, QString scriptDigestsPath)
    : m_folder(std::move(folder))
    , m_scriptPaths(std::move(scriptPaths))
    , m_version(std::move(version))
    , m_scriptDigestsPath(std::move(scriptDigestsPath))
{
}

QString HighlightStore::answersFolder() const
{
    // The first caller works out the name while others wait. An early return counts as done too,
    // so after a failure the folder stays empty and the store stays off for this object's
    // lifetime.
    std::call_once(m_digested, [this] {
        if (m_folder.isEmpty())
            return;
        QCryptographicHash digest(digestAlgorithm);
        digest.addData(m_version);
        // Digesting the library itself takes longer than the rest of a
        // start without its engine; the build digests it once.
        if (QFile digests(m_scriptDigestsPath); !m_scriptDigestsPath.isEmpty() && digests.open(QIODevice::ReadOnly)) {
            // Marks the name as made from the digests file, apart from one made from the scripts.
            // The scripts are not opened on this path, so the digests file must be made anew
            // whenever they change.
            digest.addData("digests\n");
            digest.addData(digests.readAll());
            m_answersFolder = QDir(m_folder).filePath(QString::fromLatin1(digest.result().toHex()));
            return;
        }
        for (const QString& path : m_scriptPaths) {
            QFile script(path);
            if (!script.open(QIODevice::ReadOnly))
                return; // the engine reports it when it loads
            // The size goes in ahead of the contents, so that text moved from the end of one
            // script to the start of the next still changes the digest.
            digest.addData(QByteArray::number(script.size()));
            digest.addData("\n");
            if (!digest.addData(&script))
                return;
        }
        m_answersFolder = QDir(m_folder).filePath(QString::fromLatin1(digest.result().toHex()));
    });
    return m_answersFolder;
}

std::optional<QByteArray> HighlightStore::read(const QByteArray& question) const
{
    const QString folder = answersFolder();
    if (folder.isEmpty())
        return std::nullopt;
    QFile file(folder + QLatin1Char('/') + QString::fromLatin1(QCryptographicHash::hash(question, digestAlgorithm).toHex()));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The question heads the file: two questions with one digest never mix.
    const QByteArray contents = file.readAll();
    // The question may itself hold zero bytes, as its text is in UTF-16, so the separator is
    // looked for at the question's length and not by search. The size test keeps at() within the
    // contents; an empty answer passes, being one byte longer than the question.
    if (!contents.startsWith(question) || contents.size() <= question.size() || contents.at(question.size()) != '\0')
        return std::nullopt;
    return contents.mid(question.size() + 1);
}

void HighlightStore::write(const QByteArray& question, const QByteArray& answer) const
{
    const QString folder = answersFolder();
    if (folder.isEmpty())
        return;
    // QSaveFile writes to a temporary file and puts it in place at commit, so a reader does not
    // meet a half-written answer.
    QSaveFile file(folder + QLatin1Char('/') + QString::fromLatin1(QCryptographicHash::hash(question, digestAlgorithm).toHex()));
    // Each step runs only if the one before succeeded; without the commit, the temporary file is
    // discarded.
    const bool written = QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(question + '\0' + answer) >= 0
                         && file.commit();
    if (written)
        return;
    // Highlighting goes on without the store: say so once, not per block.
    const std::lock_guard lock(m_warningMutex);
    if (!m_warned)
        logWarning(QStringLiteral("Highlighting: cannot keep answers in %1: %2").arg(folder, file.errorString()));
    m_warned = true;
}

std::optional<bool> HighlightStore::supportsLanguage(const QString& language) const
{
    // Anything but "1" or "0" counts as unanswered, so a damaged file leads to a new question, not
    // a wrong answer.
    const std::optional<QByteArray> answer = read(question("supports", language));
    if (!answer || (*answer != "1" && *answer != "0"))
        return std::nullopt;
    return *answer == "1";
}

void HighlightStore::storeSupportsLanguage(const QString& language, bool supported) const
{
    write(question("supports", language), supported ? "1" : "0");
}

std::optional<QStringList> HighlightStore::supportedLanguages() const
{
    // An empty stored answer is valid and gives an empty list, as distinct from no answer.
    const std::optional<QByteArray> answer = read(question("languages", QString()));
    if (!answer || answer->size() % 2 != 0)
        return std::nullopt;
    return fromUnits(*answer).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void HighlightStore::storeSupportedLanguages(const QStringList& languages) const
{
    write(question("languages", QString()), units(languages.join(QLatin1Char(','))));
}

std::optional<QString> HighlightStore::highlight(const QString& code, const QString& language) const
{
    // The language comes first and the code second, as in storeHighlight(); with another order the
    // two would name different files.
    const std::optional<QByteArray> answer = read(question("highlight", language, code));
    if (!answer || answer->size() % 2 != 0)
        return std::nullopt;
    return fromUnits(*answer);
}

void HighlightStore::storeHighlight(const QString& code, const QString& language, const QString& html) const
{
    write(question("highlight", language, code), units(html));
}

} // namespace sm
