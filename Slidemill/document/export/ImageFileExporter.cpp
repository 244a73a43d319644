/*
 * Paints each page into a pooled bitmap on the calling thread and hands it to a thread pool that
 * encodes it into a staging folder. A semaphore limits how many bitmaps wait, and a mutex guards
 * the first failure, the way in which encoding threads report back. That failure surfaces at a
 * later endPage() or at finish(), which waits for all encoding, so commit() must come after
 * finish(). commit() renames the staged files into place and lets go of the folder record;
 * abandon() undoes whatever is still staged or recorded.
 */
#include "document/export/ImageFileExporter.h"

#include "document/export/PNGPageWriter.h"
#include "foundation/OutputFile.h"
#include "foundation/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sm {

namespace {

// Beyond this a page would not fit a QImage or sensible memory.
constexpr int MaximumPixelSide = 32767;

// With eight threads there are nine slots, so one page can wait while every thread is busy. The
// lower bound of one thread keeps this at two or more.
int queueLength() { return std::max(1, QThread::idealThreadCount()) + 1; }

} // namespace

ImageFileExporter::ImageFileExporter(ImageFileType imageFileType, double scale)
    : m_imageFileType(imageFileType)
    , m_scale(scale)
    , m_queueSlots(queueLength())
{
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

// Encoding tasks use this object's members, so they have to end before it does; abandon() waits
// for them. After a successful commit() it finds no staging folder and no recorded folders, and
// removes nothing.
ImageFileExporter::~ImageFileExporter() { abandon(); }

QString ImageFileExporter::extensionForImageFileType(ImageFileType type)
{
    return type == ImageFileType::PNG ? QStringLiteral("png") : QStringLiteral("jpeg");
}

ExportResult ImageFileExporter::begin(const QString& destination, QSizeF pageSize, const ExportedDocument&)
{
    m_destination = QFileInfo(destination).absoluteFilePath();
    // Part pixels round up, so 100.4 becomes 101, while the small subtraction keeps arithmetic
    // noise such as 100.0000000001 at 100.
    const double width = std::ceil(pageSize.width() * m_scale - 1e-9);
    const double height = std::ceil(pageSize.height() * m_scale - 1e-9);
    // Checked while still a double, because converting a NaN or an out-of-range value to int is
    // undefined.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1 || width > MaximumPixelSide || height > MaximumPixelSide)
        return ExportResult::failed(m_destination, QStringLiteral("pages of %1 x %2 pixels cannot be made").arg(width).arg(height));
    m_pixelSize = QSize(int(width), int(height));
    m_images = std::make_unique<PageImagePool>(m_pixelSize, QImage::Format_RGB32);
    QString error;
    if (!m_folders.make(m_destination, &error))
        return ExportResult::failed(m_destination, error);
    // Staging inside the destination keeps both names on one file system, which rename() needs.
    m_staging = std::make_unique<QTemporaryDir>(m_destination + QStringLiteral("/.slidemill-export-XXXXXX"));
    if (!m_staging->isValid())
        return ExportResult::failed(m_destination, errorClause(m_staging->errorString()));
    m_staging->setAutoRemove(false); // removeStaging() takes only what this export wrote
    return ExportResult::written();
}

QString ImageFileExporter::stagedPath(std::size_t number) const
{
    return m_staging->filePath(QStringLiteral("%1.%2").arg(number).arg(extensionForImageFileType(m_imageFileType)));
}

QPainter* ImageFileExporter::beginPage()
{
    if (!m_staging)
        return nullptr;
    m_image = m_images->take();
    if (m_image.isNull())
        return nullptr;
    // White is every byte 0xFF in this format; a plain memset is several
    // times faster than QImage::fill's pixel loop over a whole page.
    std::memset(m_image.bits(), 0xFF, std::size_t(m_image.sizeInBytes()));
    if (!m_painter.begin(&m_image))
        return nullptr;
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Renderers draw in points whatever the image scale is.
    m_painter.scale(m_scale, m_scale);
    return &m_painter;
}

// Called from the encoding threads. Only the first failure is kept; later ones are dropped.
void ImageFileExporter::recordFailure(const QString& path, const QString& reason)
{
    const QMutexLocker lock(&m_failureMutex);
    if (m_failure.ok())
        m_failure = ExportResult::failed(path, reason);
}

ExportResult ImageFileExporter::firstFailure()
{
    const QMutexLocker lock(&m_failureMutex);
    return m_failure;
}

ExportResult ImageFileExporter::endPage()
{
    // The painter has to let go of the bitmap before it is moved to another thread.
    if (m_painter.isActive())
        m_painter.end();
    // This may be the failure of a page painted several calls ago; returning it here stops the
    // export without drawing the rest.
    if (ExportResult failure = firstFailure(); !failure.ok())
        return failure;
    const std::size_t number = ++m_pageCount;
    const QString path = stagedPath(number);
    const QByteArray format = m_imageFileType == ImageFileType::PNG ? QByteArrayLiteral("png") : QByteArrayLiteral("jpeg");
    // QImage shares its pixels between copies, so the task should be the only holder: a second one
    // would make the next bits() call copy the whole bitmap.
    QImage page = std::move(m_image);
    m_image = QImage();
    // Blocks the painting thread while all slots are taken, which bounds the memory held by
    // waiting pages.
    m_queueSlots.acquire();
    m_pool.start([this, image = std::move(page), path, format]() mutable {
        // Staged pages are renamed into place all at once after the last;
        // a write that fails says what the system said.
        OutputFile file(path);
        file.setSyncsToDisk(false);
        QString error;
        bool written = false;
        if (!file.open()) {
            error = file.errorString();
        } else if (format == "png") {
            written = writePNGPage(image, file.device(), &error);
        } else {
            QImageWriter writer(&file.device(), format);
            writer.setQuality(JPEGQuality);
            written = writer.write(image);
            error = writer.errorString();
        }
        // The file is committed only if encoding succeeded. The file's own error text is
        // preferred, and the encoder's is used when the file has none.
        if (!written || !file.commit())
            recordFailure(path, !file.errorString().isEmpty() || error.isEmpty() ? file.errorString() : error);
        // The bitmap goes back before the slot is released, so a painter that was waiting for the
        // slot can find it in the pool.
        m_images->giveBack(std::move(image));
        m_queueSlots.release();
    });
    return ExportResult::written();
}

ExportResult ImageFileExporter::finish()
{
    m_pool.waitForDone();
    return firstFailure();
}

QString ImageFileExporter::destinationPath(std::size_t number) const
{
    return QDir(m_destination).filePath(QStringLiteral("%1.%2").arg(number).arg(extensionForImageFileType(m_imageFileType)));
}

ExportResult ImageFileExporter::commit()
{
    if (!m_staging)
        return ExportResult::failed(m_destination, QStringLiteral("not begun"));
    // Every name is looked at before the first is replaced: an export that
    // fails leaves the earlier pages as they were.
    for (std::size_t number = 1; number <= m_pageCount; ++number) {
        const QString target = destinationPath(number);
        if (QFileInfo(target).isDir())
            return ExportResult::failed(target, QStringLiteral("a folder is in the way"));
    }
    for (std::size_t number = 1; number <= m_pageCount; ++number) {
        const QString target = destinationPath(number);
        // rename() replaces a file of that name in one step.
        if (std::rename(QFile::encodeName(stagedPath(number)).constData(), QFile::encodeName(target).constData()) != 0)
            return ExportResult::failed(target, systemErrorText(errno));
    }
    // The staged pages have been renamed away by now, so this only has the empty folder left to
    // remove.
    removeStaging();
    m_folders = ExportFolders(); // the images are in them now

    ExportResult result;
    const QString extension = extensionForImageFileType(m_imageFileType);
    // Names such as 0.png or 07.png do not match, as pages are numbered from 1 without leading
    // zeros. A number too large for the type leaves ok false and is passed over.
    const QRegularExpression numbered(QStringLiteral("^([1-9][0-9]*)\\.%1$").arg(extension));
    std::vector<std::pair<qulonglong, QString>> leftOver;
    for (const QString& name : QDir(m_destination).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = numbered.match(name);
        bool ok = false;
        const qulonglong number = match.hasMatch() ? match.captured(1).toULongLong(&ok) : 0;
        if (ok && number > m_pageCount)
            leftOver.emplace_back(number, name);
    }
    // Ordered by number, so 9.png is named before 10.png.
    std::sort(leftOver.begin(), leftOver.end());
    for (const auto& [number, name] : leftOver)
        result.warnings << QStringLiteral("%1 is left from an earlier export; it was not changed").arg(QDir(m_destination).filePath(name));
    return result;
}

void ImageFileExporter::removeStaging()
{
    if (!m_staging)
        return;
    // Only the pages this export wrote, then the folder if that emptied it.
    for (std::size_t number = 1; number <= m_pageCount; ++number)
        QFile::remove(stagedPath(number));
    QDir().rmdir(m_staging->path());
    m_staging.reset();
}

void ImageFileExporter::abandon()
{
    if (m_painter.isActive())
        m_painter.end();
    // The order matters: a running task could still write a page after its removal, and the
    // staging folder lies inside the created ones, which can be removed only once they are empty.
    m_pool.waitForDone();
    removeStaging();
    m_folders.removeCreated();
}

} // namespace sm
