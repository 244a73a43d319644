// Feeds arbitrary bytes to the parser of what the running program accepts
// over its local socket from another start, and to the parser of the reply
// that start reads back. The first byte chooses the run: bit 0 reads the rest
// as the request line itself; otherwise the rest is split at NUL bytes into a
// verb, a working folder and arguments, encoded as a start encodes them and
// parsed back (so the verb and argument rules are reached with well-formed
// JSON). Whatever parses must hold to the rules: only files that exist, made
// absolute; a number only for the verbs that take one; encoding a parsed
// request again parses to the same request.
//
// Replay a crash: ./instancerequest_fuzzer crash-file

#include "commands/InstanceRequest.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

using namespace sm;

namespace {

void checkRules(const InstanceRequest& request)
{
    for (const QString& file : request.files)
        if (!QDir::isAbsolutePath(file) || !QFileInfo(file).isFile())
            __builtin_trap();
    const bool takesNumber = request.verb == InstanceRequest::Verb::Slide || request.verb == InstanceRequest::Verb::Position;
    if (request.number && !takesNumber)
        __builtin_trap();
    if (request.enabled && request.verb != InstanceRequest::Verb::FloatingWindow)
        __builtin_trap();
    if (request.verb != InstanceRequest::Verb::Open && request.verb != InstanceRequest::Verb::FloatingWindow && request.files.size() != 1)
        __builtin_trap();
    if (InstanceRequest::verbNamed(InstanceRequest::verbName(request.verb)) != request.verb)
        __builtin_trap();
}

void parseLine(const QByteArray& line)
{
    QString error;
    const std::optional<InstanceRequest> request = InstanceRequest::parse(line, &error);
    if (!request) {
        if (error.isEmpty())
            __builtin_trap(); // every refusal says why
        return;
    }
    checkRules(*request);
    // The same request, sent again from the root folder, reads the same.
    QStringList arguments = request->files;
    if (request->number)
        arguments << QString::number(*request->number);
    if (request->enabled)
        arguments << (*request->enabled ? QStringLiteral("on") : QStringLiteral("off"));
    const QByteArray again = InstanceRequest::encode(InstanceRequest::verbName(request->verb), QStringLiteral("/"), arguments);
    const std::optional<InstanceRequest> reparsed = InstanceRequest::parse(again.chopped(1));
    if (!reparsed || !(*reparsed == *request))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 0x01) {
        parseLine(rest);
        // A reply is read by the start from whatever the socket gave.
        if (const std::optional<InstanceReply> reply = InstanceReply::parse(rest)) {
            const std::optional<InstanceReply> again = InstanceReply::parse(reply->encode().chopped(1));
            if (!again || !(*again == *reply))
                __builtin_trap();
        }
        return 0;
    }
    const QList<QByteArray> parts = rest.split('\0');
    QStringList arguments;
    for (qsizetype i = 2; i < parts.size(); ++i)
        arguments << QString::fromUtf8(parts[i]);
    const QString verb = QString::fromUtf8(parts.value(0));
    const QString folder = parts.size() > 1 ? QString::fromUtf8(parts[1]) : QStringLiteral("/");
    parseLine(InstanceRequest::encode(verb, folder, arguments).chopped(1));
    return 0;
}
