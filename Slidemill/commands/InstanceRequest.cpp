/*
 * Turns a command line into one line of JSON and back into a checked request, and does the same
 * for the reply. encode() packs the verb, the sender's folder and the arguments unchecked; parse()
 * does the checking, from the size of the line down to the single arguments, and stops at the
 * first thing it refuses. Its helpers report through the same error string. The file checks look
 * at the disk, so they hold for the moment of parsing only.
 */
#include "commands/InstanceRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sm {

namespace {

struct VerbRule {
    InstanceRequest::Verb verb;
    const char* name;
};

// verbName() and verbNamed() both search this table. A new verb needs a row here as well as a case
// in the switch of parse(); without the row its name is refused as unknown.
constexpr VerbRule verbs[] = {
    {InstanceRequest::Verb::Open, "open"},
    {InstanceRequest::Verb::Present, "present"},
    {InstanceRequest::Verb::Rehearse, "rehearse"},
    {InstanceRequest::Verb::Slide, "slide"},
    {InstanceRequest::Verb::Position, "position"},
    {InstanceRequest::Verb::FloatingWindow, "floating-window"},
};

// Stores the reason if the caller wants one; parse() has a null error by default. The false it
// returns lets addFile() refuse in a single statement.
bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A whole number from 0 written in decimal digits only.
std::optional<quint64> parseNumber(const QString& text)
{
    // Nineteen digits make at most 9999999999999999999, below the quint64 limit of
    // 18446744073709551615, so the conversion cannot overflow. Twenty digits are refused even
    // where the value would fit.
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    // toULongLong() by itself would also take a leading space or plus sign.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toULongLong();
}

bool addFile(InstanceRequest& request, const QDir& directory, const QString& argument, QString* error)
{
    // An empty argument would otherwise resolve to the working folder itself.
    if (argument.isEmpty() || argument.contains(QChar(0)))
        return fail(error, QStringLiteral("an empty file name"));
    // An absolute argument keeps its own path, a relative one starts at the sender's folder:
    // ../b.md sent from /talks/a becomes /talks/b.md.
    const QFileInfo file(QDir::cleanPath(directory.absoluteFilePath(argument)));
    if (!file.exists())
        return fail(error, QStringLiteral("%1: no such file").arg(file.filePath()));
    if (!file.isFile())
        return fail(error, QStringLiteral("%1: not a file").arg(file.filePath()));
    request.files << file.absoluteFilePath();
    return true;
}

} // namespace

QString InstanceRequest::verbName(Verb verb)
{
    for (const VerbRule& rule : verbs)
        if (rule.verb == verb)
            return QString::fromLatin1(rule.name);
    return {};
}

std::optional<InstanceRequest::Verb> InstanceRequest::verbNamed(const QString& name)
{
    for (const VerbRule& rule : verbs)
        if (name == QLatin1String(rule.name))
            return rule.verb;
    return std::nullopt;
}

QByteArray InstanceRequest::encode(const QString& verb, const QString& workingDirectory, const QStringList& arguments)
{
    const QJsonObject object{{QStringLiteral("verb"), verb},
                             {QStringLiteral("directory"), workingDirectory},
                             {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)}};
    // Compact JSON has no line breaks of its own and escapes those inside strings, so the newline
    // added here is the only one and marks the end of the request.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InstanceRequest> InstanceRequest::parse(const QByteArray& line, QString* error)
{
    // Comes before the JSON parser, which therefore never works on an oversized line.
    if (line.size() > MaximumSize) {
        fail(error, QStringLiteral("a request of more than %1 bytes").arg(MaximumSize));
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        fail(error, QStringLiteral("a request that is no JSON object"));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // A missing key yields an undefined value and fails its type test; with all three present, the
    // count of 3 rules out any further key.
    if (object.size() != 3 || !object.value(QStringLiteral("verb")).isString() || !object.value(QStringLiteral("directory")).isString()
        || !object.value(QStringLiteral("arguments")).isArray()) {
        fail(error, QStringLiteral("a request without exactly a verb, a directory and arguments"));
        return std::nullopt;
    }
    const auto verb = verbNamed(object.value(QStringLiteral("verb")).toString());
    if (!verb) {
        // Cut to 40 characters, so that a long bogus verb does not fill the reason.
        fail(error, QStringLiteral("an unknown verb \"%1\"").arg(object.value(QStringLiteral("verb")).toString().left(40)));
        return std::nullopt;
    }
    const QString directoryPath = object.value(QStringLiteral("directory")).toString();
    // A relative folder would be resolved against the receiving program's own working folder, not
    // the sender's.
    if (!QDir::isAbsolutePath(directoryPath) || directoryPath.contains(QChar(0))) {
        fail(error, QStringLiteral("a working directory that is not absolute"));
        return std::nullopt;
    }
    const QDir directory(directoryPath);
    QStringList arguments;
    for (const QJsonValue& value : object.value(QStringLiteral("arguments")).toArray()) {
        if (!value.isString()) {
            fail(error, QStringLiteral("an argument that is no string"));
            return std::nullopt;
        }
        arguments << value.toString();
    }

    InstanceRequest request;
    request.verb = *verb;
    // Gives the cases below one return statement for a wrong argument list, with a reason such as
    // "usage: slide FILE [INDEX]".
    const auto usage = [&](const QString& form) {
        fail(error, QStringLiteral("usage: %1 %2").arg(verbName(*verb), form));
        return std::nullopt;
    };
    switch (*verb) {
    case Verb::Open:
        // No arguments is valid and leaves files empty. One bad file refuses the whole request,
        // including the files before it.
        for (const QString& argument : arguments)
            if (!addFile(request, directory, argument, error))
                return std::nullopt;
        break;
    case Verb::Present:
    case Verb::Rehearse:
        if (arguments.size() != 1)
            return usage(QStringLiteral("FILE"));
        if (!addFile(request, directory, arguments[0], error))
            return std::nullopt;
        break;
    case Verb::Slide:
    case Verb::Position: {
        const bool slide = *verb == Verb::Slide;
        // Slide takes one or two arguments, Position exactly two: a lone file passes for Slide,
        // but for Position 1 differs from 2 and the second test is false, so the usage is
        // returned.
        if (arguments.size() != (slide ? 1 : 2) && !(slide && arguments.size() == 2))
            return usage(slide ? QStringLiteral("FILE [INDEX]") : QStringLiteral("FILE OFFSET"));
        if (!addFile(request, directory, arguments[0], error))
            return std::nullopt;
        // Without an index the number stays unset, which the handler can tell from an index of 0.
        if (arguments.size() == 2) {
            request.number = parseNumber(arguments[1]);
            if (!request.number)
                return usage(slide ? QStringLiteral("FILE [INDEX]") : QStringLiteral("FILE OFFSET"));
        }
        break;
    }
    case Verb::FloatingWindow:
        if (arguments.size() > 1)
            return usage(QStringLiteral("[on|off]"));
        // Without an argument enabled stays unset, so a question about the switch differs from
        // setting it to off.
        if (arguments.size() == 1) {
            if (arguments[0] == QLatin1String("on"))
                request.enabled = true;
            else if (arguments[0] == QLatin1String("off"))
                request.enabled = false;
            else
                return usage(QStringLiteral("[on|off]"));
        }
        break;
    }
    return request;
}

QByteArray InstanceReply::encode() const
{
    const QJsonObject object{{QStringLiteral("status"), status}, {QStringLiteral("output"), output}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InstanceReply> InstanceReply::parse(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // JSON has a single number type, so isDouble() holds for whole numbers too. Unlike in a
    // request, extra keys are ignored.
    if (!object.value(QStringLiteral("status")).isDouble() || !object.value(QStringLiteral("output")).isString())
        return std::nullopt;
    return InstanceReply{object.value(QStringLiteral("status")).toInt(), object.value(QStringLiteral("output")).toString()};
}

} // namespace sm
