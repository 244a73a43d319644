#pragma once
// The identifier analytics records give this machine: derived from the
// system's machine id by a keyed hash, so that records of one machine can be
// grouped while the machine id itself never leaves the process (nor can be
// matched against other programs' records, which would use other keys).

#include <QString>
#include <QStringList>

namespace sm::DeviceIdentifier {

// Where the system keeps its machine id, in the order they are tried.
QStringList standardMachineIdPaths();

// 32 lower-case hex digits: HMAC-SHA256 of the first file's id (one that
// holds exactly 32 hex digits, surrounding white space aside) under the
// program's key, cut to 128 bits; "" when no file holds such an id.
QString fromMachineIdFiles(const QStringList& paths);

} // namespace sm::DeviceIdentifier
