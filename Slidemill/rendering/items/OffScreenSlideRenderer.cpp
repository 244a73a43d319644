/*
 * Keeps one SlideView at a fixed size and draws whatever prepare last laid out in it. prepare must
 * succeed first: it sets m_prepared, which every drawing method checks before it paints. image
 * paints the view directly, while imageOfPixelSize and pdfData set up a painter and hand it to
 * drawPdfPage, so pictures of a given pixel size take the same route as PDF pages.
 */
#include "rendering/items/OffScreenSlideRenderer.h"
#include "model/SlideDisplayMode.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace sm {

namespace {
bool isDrawableSize(QSizeF size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}
} // namespace

OffScreenSlideRenderer::OffScreenSlideRenderer(QSizeF size, bool thumbnail)
    : m_size(size)
{
    m_slideView.setDisplayMode(thumbnail ? SlideDisplayMode::Thumbnail : SlideDisplayMode::Export);
    // A size that cannot be drawn leaves the view's frame unset; prepare tests the same size again
    // and refuses it.
    if (isDrawableSize(size))
        m_slideView.setFrame(QRectF(QPointF(), size));
}

bool OffScreenSlideRenderer::prepare(const SlidePtr& slide, const SlidePresentation& presentation,
                                     std::optional<std::uint64_t> buildStep)
{
    const Theme::Ptr theme = presentation.theme();
    // The order matters: slide and theme are tested before the theme is asked about the slide.
    m_prepared = slide && theme && theme->stylesheetForSlide(slide.get()) && isDrawableSize(m_size);
    if (!m_prepared) {
        // Clearing drops the slide of an earlier successful call, so it does not linger after a
        // failure.
        m_slideView.clear();
        return false;
    }
    m_slideView.configureForSlide(slide, presentation, buildStep);
    m_slideView.layout();
    return true;
}

QImage OffScreenSlideRenderer::image(double devicePixelRatio)
{
    if (!m_prepared || !std::isfinite(devicePixelRatio) || devicePixelRatio <= 0)
        return {};
    // The small deduction keeps rounding noise from adding a pixel: 100 wide at ratio 1.1 gives
    // 110.00000000000001, which would otherwise round up to 111 instead of 110.
    const QSize pixels(static_cast<int>(std::ceil(m_size.width() * devicePixelRatio - 1e-9)),
                       static_cast<int>(std::ceil(m_size.height() * devicePixelRatio - 1e-9)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        // Scaled by hand: the painter's own scaling rounds ratios below 1.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(devicePixelRatio, devicePixelRatio);
        m_slideView.paint(painter);
    }
    // Set only after painting: set earlier, the painter would apply the ratio too, on top of the
    // scale above.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void OffScreenSlideRenderer::setUpPdfWriter(QPdfWriter& writer) const
{
    // At 72 dpi one painter unit is one point, so the slide is painted on the page without
    // scaling.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(m_size, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
}

void OffScreenSlideRenderer::drawPdfPage(QPainter& painter)
{
    if (!m_prepared)
        return;
    painter.save();
    // The writer's default would turn the slide's images into JPEG.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    m_slideView.paint(painter);
    painter.restore();
}

QImage OffScreenSlideRenderer::imageOfPixelSize(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (m_prepared && !image.isNull() && m_size.width() > 0 && m_size.height() > 0) {
        QPainter painter(&image);
        // Width and height scale separately, so other proportions stretch the slide: 1024 by 768
        // drawn at 512 by 512 scales by 0.5 and 0.667.
        painter.scale(double(pixels.width()) / m_size.width(), double(pixels.height()) / m_size.height());
        drawPdfPage(painter);
    }
    return image;
}

QByteArray OffScreenSlideRenderer::pdfData()
{
    if (!m_prepared)
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and then the writer, which completes the PDF in data before
        // it is returned.
        QPdfWriter writer(&buffer);
        setUpPdfWriter(writer);
        QPainter painter(&writer);
        drawPdfPage(painter);
    }
    return data;
}

} // namespace sm
