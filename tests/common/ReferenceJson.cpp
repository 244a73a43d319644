/*
 * Renders a JSON value as text in two passes. The first, nodeOf, works from the leaves up and
 * gives each value its complete one-line text; the second, write, goes from the root down and
 * either copies that text or breaks the container over several lines. A parent's line is built
 * from its members' lines, so the tree must be complete before writing starts. Nothing is kept
 * between calls.
 */
#include "common/ReferenceJson.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <vector>

namespace sm::test {

namespace {

// Goes through UTF-16 units, so a character stored as a surrogate pair passes through as its two
// units, and text outside ASCII is not escaped.
QString quoted(const QString& text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': result += QLatin1String("\\\""); break;
        case '\\': result += QLatin1String("\\\\"); break;
        case '\b': result += QLatin1String("\\b"); break;
        case '\f': result += QLatin1String("\\f"); break;
        case '\n': result += QLatin1String("\\n"); break;
        case '\r': result += QLatin1String("\\r"); break;
        case '\t': result += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                result += c;
        }
    }
    result += QLatin1Char('"');
    return result;
}

QString scalarText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // The bound is 2 to the 53rd, well inside qint64, so the cast cannot overflow. 3.0 gives
        // 3, and negative zero gives 0.
        const double number = value.toDouble();
        // As Qt writes numbers: integral values without a fraction, the
        // rest in the shortest form that reads back the same.
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9007199254740992.0)
            return QString::number(qint64(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return quoted(value.toString());
    default:
        return QStringLiteral("null");
    }
}

// A value with its one-line text, made once, so that deciding where to fold
// costs no more than writing the text.
struct Node {
    QString line;
    // False for scalars as well as arrays; write returns before asking it of a scalar.
    bool isObject = false;
    bool hasContainers = false;
    std::vector<std::pair<QString, Node>> members; // keys quoted; empty for array items
};

Node nodeOf(const QJsonValue& value)
{
    Node node;
    if (!value.isObject() && !value.isArray()) {
        node.line = scalarText(value);
        return node;
    }
    node.isObject = value.isObject();
    if (node.isObject) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            node.members.emplace_back(quoted(it.key()), nodeOf(it.value()));
    } else {
        for (const QJsonValue& item : value.toArray())
            node.members.emplace_back(QString(), nodeOf(item));
    }
    node.line = node.isObject ? QStringLiteral("{") : QStringLiteral("[");
    for (std::size_t i = 0; i < node.members.size(); ++i) {
        const auto& [key, member] = node.members[i];
        if (i > 0)
            node.line += QLatin1String(", ");
        if (node.isObject)
            node.line += key + QLatin1String(": ");
        node.line += member.line;
        // An empty object or array has no members, so its opening bracket is what tells it from a
        // scalar. A string cannot be mistaken for one, as its line starts with a quote.
        node.hasContainers = node.hasContainers || !member.members.empty() || member.line.startsWith(QLatin1Char('{'))
                             || member.line.startsWith(QLatin1Char('['));
    }
    node.line += node.isObject ? QLatin1Char('}') : QLatin1Char(']');
    return node;
}

// Writes the node from column `column` of a line whose members are
// indented `depth` steps.
void write(const Node& node, int depth, qsizetype column, QString& out)
{
    // A comma the parent adds afterwards is not counted: at column 4, a text of 156 still fits,
    // though the comma then stands in column 161.
    if (column + node.line.size() <= MaximumLineLength || !node.hasContainers) {
        out += node.line;
        return;
    }
    const QString inner(4 * (depth + 1), QLatin1Char(' '));
    out += node.isObject ? QLatin1Char('{') : QLatin1Char('[');
    for (std::size_t i = 0; i < node.members.size(); ++i) {
        const auto& [key, member] = node.members[i];
        out += i > 0 ? QLatin1String(",\n") : QLatin1String("\n");
        out += inner;
        // For the key "name" at depth 0 the value starts at 4 + 6 + 2 = 12, quotes included.
        qsizetype memberColumn = inner.size();
        if (node.isObject) {
            out += key + QLatin1String(": ");
            memberColumn += key.size() + 2;
        }
        write(member, depth + 1, memberColumn, out);
    }
    out += QLatin1Char('\n') + QString(4 * depth, QLatin1Char(' '));
    out += node.isObject ? QLatin1Char('}') : QLatin1Char(']');
}

} // namespace

QString referenceJson(const QJsonValue& value)
{
    QString out;
    write(nodeOf(value), 0, 0, out);
    return out + QLatin1Char('\n');
}

} // namespace sm::test
