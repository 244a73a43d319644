/*
 * Opens picture files within the size limit, settles which decoder format reads them, and tells
 * why a picture or movie would be refused.
 */
#include "rendering/media/PictureFile.h"

#include "foundation/ImageReading.h"
#include "foundation/RegularFile.h"

#include <QFileInfo>

#include <limits>

namespace sm {

bool openPictureFile(QFile& file, const QString& path, QString* problem)
{
    return openRegularFile(file, path, maximumPictureFileSize, problem);
}

void choosePictureReader(QImageReader& reader, QIODevice& file, const QString& path)
{
    if (chooseReaderByContent(reader, file))
        return;
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!suffix.isEmpty())
        reader.setFormat(suffix);
    reader.setAutoDetectImageFormat(true);
}

std::optional<QString> pictureFileProblem(const QString& path, bool movie)
{
    // Really opens the file, so the answer comes from the same check as reading does; the local
    // QFile closes it again on return.
    QFile file;
    QString problem;
    if (openRegularFile(file, path, movie ? std::numeric_limits<qint64>::max() : maximumPictureFileSize, &problem))
        return std::nullopt;
    return problem;
}

} // namespace sm
