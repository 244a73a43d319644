/*
 * Compares up to eight leading bytes, read through a separate file handle, with two signatures; a
 * file that cannot be opened or matches neither leaves the reader as it was.
 */
#include "foundation/ImageReading.h"

#include <QFile>
#include <QImageReader>

namespace sm {

void chooseReaderByContent(QImageReader& reader, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray start = file.read(8);
    QByteArray format;
    if (start.startsWith("\x89PNG\r\n\x1a\n"))
        format = "png";
    else if (start.startsWith("\xff\xd8\xff"))
        format = "jpeg";
    if (format.isEmpty())
        return;
    reader.setFormat(format);
    // While detection is on, the format is only a first suggestion to Qt.
    reader.setAutoDetectImageFormat(false);
}

} // namespace sm
