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

// Readers of an opened file see no name: this has the reader try the format
// the name's extension says first, then go by the contents, as a reader given
// the name would.
void takeFormatFromName(QImageReader& reader, const QString& path);

// Why the file would not be read as a picture (or, when movie is set, as a
// movie, which has no size limit): "not a regular file", "larger than
// 512 MiB"; nothing when it would be read.
std::optional<QString> pictureFileProblem(const QString& path, bool movie = false);

} // namespace sm
