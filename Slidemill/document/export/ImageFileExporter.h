#pragma once
// Writes the pages as numbered images (1.png, 2.png … or 1.jpeg …) in a
// folder. Each page is painted into a bitmap on the main thread and encoded
// on a pool of threads meanwhile, into a staging folder inside the
// destination; after the last page the files are renamed into place, over
// any of the same names, once every name is known to take a file. Files
// numbered beyond the new count are left as they are and named in the
// warnings.

#include "document/export/ExportFolders.h"
#include "document/export/PageImagePool.h"
#include "document/export/SlidesFileWriter.h"

#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

class QTemporaryDir;

namespace sm {

enum class ImageFileType : std::uint64_t {
    JPEG = 3,
    PNG = 4,
};

class ImageFileExporter : public SlidesFileWriter {
public:
    static constexpr int JPEGQuality = 75;

    // scale: pixels per point.
    explicit ImageFileExporter(ImageFileType imageFileType, double scale = 1.0);
    ~ImageFileExporter() override;

    ImageFileType imageFileType() const { return m_imageFileType; }
    // "png" for PNG, "jpeg" otherwise.
    static QString extensionForImageFileType(ImageFileType type);

    ExportResult begin(const QString& destination, QSizeF pageSize, const ExportedDocument& document) override;
    QPainter* beginPage() override;
    ExportResult endPage() override;
    ExportResult finish() override;
    ExportResult commit() override;
    void abandon() override;

private:
    QString stagedPath(std::size_t number) const;
    QString destinationPath(std::size_t number) const;
    void removeStaging();
    void recordFailure(const QString& path, const QString& reason);
    ExportResult firstFailure();

    ImageFileType m_imageFileType;
    double m_scale;
    QString m_destination;
    ExportFolders m_folders;
    std::unique_ptr<QTemporaryDir> m_staging;
    QSize m_pixelSize;
    std::unique_ptr<PageImagePool> m_images;
    QImage m_image;
    QPainter m_painter;
    std::size_t m_pageCount = 0;

    QThreadPool m_pool;
    // Pages painted but not yet encoded: one per core and one more.
    QSemaphore m_queueSlots;
    QMutex m_failureMutex;
    ExportResult m_failure;
};

} // namespace sm
