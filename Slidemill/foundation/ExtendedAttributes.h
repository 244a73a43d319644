#pragma once
// Extended attributes of files (Linux xattrs), addressed by path; symbolic
// links are followed. Names are given whole ("user.…"). A file system
// without extended attributes, a missing file or a read-only file make
// reads fail and writes return false; nothing throws or logs here.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sm::ExtendedAttributes {

// The raw bytes; nothing on failure, with the reason in *error when given.
// An absent attribute is a failure whose reason isAbsentError() recognises.
std::optional<QByteArray> read(const QString& path, const QString& name, QString* error = nullptr);
// True when the reason of a failed read says the attribute does not exist.
bool isAbsentError(const QString& error);
// The value as UTF-8 text; nothing on any failure.
std::optional<QString> readText(const QString& path, const QString& name);
// Writes (replacing any value); false on failure.
bool write(const QString& path, const QString& name, const QByteArray& value);
bool writeText(const QString& path, const QString& name, const QString& value);
// Removes; false on failure (an attribute that is not there is a failure).
bool remove(const QString& path, const QString& name);
// The names of the file's attributes; empty on failure.
QStringList list(const QString& path);

} // namespace sm::ExtendedAttributes
