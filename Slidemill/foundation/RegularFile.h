#pragma once
// Reading a file that a talk, a theme or the desktop names: the name may lead
// to a FIFO (whose open waits for a writer for good), a device that never
// ends (/dev/zero) or a folder. Such files are opened without blocking,
// looked at through the open descriptor, and taken only when they are
// regular files of at most a given size; what is refused comes with a reason
// a person can read ("not a regular file", "larger than 512 MiB").

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace sm {

// Opens the regular file at path for reading into file (which must be
// closed), at most maximumSize bytes long. False with the reason otherwise;
// never blocks on the open.
bool openRegularFile(QFile& file, const QString& path, qint64 maximumSize, QString* problem = nullptr);

// The whole of a regular file of at most maximumSize bytes (also when it
// grows while being read); nothing, with the reason, otherwise.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maximumSize, QString* problem = nullptr);

// "larger than 16 MiB", "larger than 1 KiB", "larger than 100 bytes".
QString largerThanText(qint64 bytes);

} // namespace sm
