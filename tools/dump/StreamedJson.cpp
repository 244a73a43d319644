#include "StreamedJson.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>

namespace sm::dump {

namespace {

// QJsonDocument indents each level by four spaces.
constexpr int IndentPerLevel = 4;

bool writeAll(QIODevice& out, const QByteArray& bytes) { return out.write(bytes) == bytes.size(); }

// The document's text with every line moved right by the indent, and a
// comma after its last line when asked; JSON text has no line feed inside a
// value, so lines are the document's own.
QByteArray indented(const QByteArray& text, const QByteArray& indent, bool comma)
{
    QByteArray result;
    result.reserve(text.size() + text.count('\n') * indent.size() + 1);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        result += indent;
        result.append(text.constData() + start, end - start);
        start = end;
    }
    if (comma && result.endsWith('\n')) {
        result.chop(1);
        result += ",\n";
    }
    return result;
}

} // namespace

bool writeJsonWithStreamedArray(QIODevice& out, const QJsonObject& object, const QString& key, std::size_t count,
                                const std::function<QJsonObject(std::size_t index)>& element)
{
    QJsonObject withEmptyArray = object;
    withEmptyArray.insert(key, QJsonArray());
    const QByteArray whole = QJsonDocument(withEmptyArray).toJson(QJsonDocument::Indented);
    // The member with the empty array, as the document writes it: from the
    // key to the closing bracket, which stands on a line of its own.
    const QByteArray alone = QJsonDocument(QJsonObject{{key, QJsonArray()}}).toJson(QJsonDocument::Indented);
    // A line of its own: a nested member of the same name is indented further.
    const QByteArray emptyArray = '\n' + alone.mid(2, alone.size() - 5);
    const qsizetype at = whole.indexOf(emptyArray) + 1;
    if (at <= 0)
        return writeAll(out, whole);
    // Elements go after the line that opens the array.
    const qsizetype inside = whole.indexOf('\n', at) + 1;
    if (!writeAll(out, whole.left(inside)))
        return false;
    const QByteArray elementIndent(2 * IndentPerLevel, ' ');
    for (std::size_t i = 0; i < count; ++i) {
        const QByteArray text = indented(QJsonDocument(element(i)).toJson(QJsonDocument::Indented), elementIndent, i + 1 < count);
        if (!writeAll(out, text))
            return false;
    }
    return writeAll(out, whole.mid(inside));
}

} // namespace sm::dump
