#include "themes/builtin/ThemeAssetImage.h"

#include <QHash>
#include <QPdfDocument>

#include <mutex>

namespace sm::ThemeAssetImage {

namespace {

// Pixels per point: a slide shown at up to four times its reference size
// still draws the picture without visible pixels.
constexpr double pixelsPerPoint = 4.0;

QImage firstPageOfPdf(const QString& path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1)
        return QImage();
    const QSizeF points = document.pagePointSize(0);
    if (points.isEmpty())
        return QImage();
    QImage image = document.render(0, (points * pixelsPerPoint).toSize());
    image.setDevicePixelRatio(pixelsPerPoint);
    return image;
}

QImage readImage(const QString& path)
{
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return firstPageOfPdf(path);
    return QImage(path);
}

} // namespace

QImage imageWithContentsOfURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return QImage();
    // The artwork ships with the program and never changes while it runs,
    // but stylesheets ask for it on every redraw of every slide: read and
    // render each file once. Images are shared, so handing out copies is cheap.
    static std::mutex mutex;
    static QHash<QString, QImage> readImages;
    const QString path = url.toLocalFile();
    std::lock_guard lock(mutex);
    const auto found = readImages.constFind(path);
    if (found != readImages.constEnd())
        return *found;
    return *readImages.insert(path, readImage(path));
}

} // namespace sm::ThemeAssetImage
