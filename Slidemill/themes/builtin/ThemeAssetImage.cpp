#include "themes/builtin/ThemeAssetImage.h"

#include <QPdfDocument>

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

} // namespace

QImage imageWithContentsOfURL(const QUrl& url)
{
    if (!url.isLocalFile())
        return QImage();
    const QString path = url.toLocalFile();
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return firstPageOfPdf(path);
    return QImage(path);
}

} // namespace sm::ThemeAssetImage
