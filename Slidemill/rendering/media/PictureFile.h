#pragma once
// Pictures and movies are files a talk names, and a talk may come from
// anyone: a name may lead to a FIFO, a device or something enormous. They
// are read only when they are regular files, pictures of at most
// maximumPictureFileSize bytes; anything else is a placeholder with a
// warning that says why.

#include <QFile>
#include <QImageReader>
#include <QString>

#include <optional>

namespace sm {

// As large as a download may be.
inline constexpr qint64 maximumPictureFileSize = qint64(512) * 1024 * 1024;

// Opens the picture for reading (the file must be closed); false, with the
// reason, for anything that is no regular file of a picture's size.
bool openPictureFile(QFile& file, const QString& path, QString* problem = nullptr);

// Chooses the reader's format for the opened picture: a PNG or JPEG by its
// first bytes (chooseReaderByContent), anything else by the format its
// name's extension says first and then by its contents, as a reader given
// the name would (a reader of an opened file sees no name).
void choosePictureReader(QImageReader& reader, QIODevice& file, const QString& path);

// Why the file would not be read as a picture (or, when movie is set, as a
// movie, which has no size limit): "not a regular file", "larger than
// 512 MiB"; nothing when it would be read.
std::optional<QString> pictureFileProblem(const QString& path, bool movie = false);

} // namespace sm
