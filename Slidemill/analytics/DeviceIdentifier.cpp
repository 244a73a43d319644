/*
 * Derives the identifier from the first candidate file that holds a valid machine id, keeping half
 * of the HMAC. A file that is missing, unreadable or malformed reads as an empty id, which moves
 * the loop on to the next path.
 */
#include "analytics/DeviceIdentifier.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

namespace sm::DeviceIdentifier {

namespace {

// Fixed for the program: changing it changes every machine's identifier.
constexpr char kKey[] = "Slidemill usage analytics: device identifier, version 1";

// Machine ids are at most a line; anything longer is not one.
constexpr qint64 kMaximumRead = 128;

QString machineIdIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming removes the newline that usually ends the file, and lower-casing makes the same id
    // in capitals give the same hash.
    const QString text = QString::fromLatin1(file.read(kMaximumRead)).trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(text).hasMatch() ? text : QString();
}

} // namespace

QStringList standardMachineIdPaths()
{
    return {QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")};
}

QString fromMachineIdFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QString machineId = machineIdIn(path);
        if (machineId.isEmpty())
            continue;
        // Built from the char pointer, the key ends before the terminating zero; including that
        // byte would change the identifiers.
        const QByteArray mac = QMessageAuthenticationCode::hash(machineId.toLatin1(), QByteArray(kKey),
                                                                QCryptographicHash::Sha256);
        return QString::fromLatin1(mac.left(16).toHex());
    }
    return {};
}

} // namespace sm::DeviceIdentifier
