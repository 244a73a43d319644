#include "common/ReferenceJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sm::test {

namespace {

QString scalarText(const QJsonValue& value)
{
    // Qt writes scalars only inside a document: write a one-element array
    // and take the brackets off.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

QString keyText(const QString& key) { return scalarText(QJsonValue(key)); }

QString oneLine(const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QStringList members;
        for (auto it = object.begin(); it != object.end(); ++it)
            members << keyText(it.key()) + QStringLiteral(": ") + oneLine(it.value());
        return QLatin1Char('{') + members.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (value.isArray()) {
        QStringList items;
        for (const QJsonValue& item : value.toArray())
            items << oneLine(item);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return scalarText(value);
}

// The value written from column `column` of a line whose members are
// indented `depth` steps.
QString folded(const QJsonValue& value, int depth, qsizetype column)
{
    const QString line = oneLine(value);
    const bool container = value.isObject() || value.isArray();
    if (!container || column + line.size() <= MaximumLineLength
        || (value.isObject() ? value.toObject().isEmpty() : value.toArray().isEmpty()))
        return line;
    const QString inner(4 * (depth + 1), QLatin1Char(' '));
    QStringList members;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString head = inner + keyText(it.key()) + QStringLiteral(": ");
            members << head + folded(it.value(), depth + 1, head.size());
        }
    } else {
        for (const QJsonValue& item : value.toArray())
            members << inner + folded(item, depth + 1, inner.size());
    }
    const QString outer(4 * depth, QLatin1Char(' '));
    const QChar open = value.isObject() ? QLatin1Char('{') : QLatin1Char('[');
    const QChar close = value.isObject() ? QLatin1Char('}') : QLatin1Char(']');
    return open + QLatin1Char('\n') + members.join(QStringLiteral(",\n")) + QLatin1Char('\n') + outer + close;
}

} // namespace

QString referenceJson(const QJsonValue& value) { return folded(value, 0, 0) + QLatin1Char('\n'); }

} // namespace sm::test
