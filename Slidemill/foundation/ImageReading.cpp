#include "foundation/ImageReading.h"

#include "foundation/RegularFile.h"

#include <QFile>
#include <QImageReader>

#include <limits>

namespace sm {

void chooseReaderByContent(QImageReader& reader, const QString& path)
{
    QFile file;
    if (openRegularFile(file, path, std::numeric_limits<qint64>::max()))
        chooseReaderByContent(reader, file);
}

bool chooseReaderByContent(QImageReader& reader, QIODevice& device)
{
    const QByteArray start = device.peek(8);
    QByteArray format;
    if (start.startsWith("\x89PNG\r\n\x1a\n"))
        format = "png";
    else if (start.startsWith("\xff\xd8\xff"))
        format = "jpeg";
    if (format.isEmpty())
        return false;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    return true;
}

} // namespace sm
