/*
 * Builds a library tile from stacked child widgets and keeps them in step with the cell's image,
 * title and selection. The setters store their value and call update, which restyles the title,
 * lays out the children and, for a late thumbnail, starts the fade. Layout puts in a placeholder
 * first when there is no image, because the picture, selection frame and shadow all follow the
 * fitted image. The cell itself paints only the shadow; the children draw the rest over it.
 */
#include "windows/library/RecentCell.h"

#include "foundation/Geometry.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/TextField.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <algorithm>

namespace sm {

RecentCellImageView::RecentCellImageView(QWidget* parent)
    : QWidget(parent)
{
    // Clicks go to what lies beneath, as if this widget were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RecentCellImageView::setImage(const Image& image)
{
    m_image = image;
    QWidget::update();
}

// Also written by the fade, through the alpha property, so each animation step repaints the
// picture.
void RecentCellImageView::setAlpha(double alpha)
{
    m_alpha = alpha;
    QWidget::update();
}

void RecentCellImageView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_alpha);
    m_image.draw(painter, QRectF(rect()));
}

RecentCellTitleBackgroundView::RecentCellTitleBackgroundView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RecentCellTitleBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppStylesheet::sharedInstance().blueHighlightColor());
    painter.drawRoundedRect(QRectF(rect()), 5, 5);
}

RecentCellSelectionOverlayView::RecentCellSelectionOverlayView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RecentCellSelectionOverlayView::setFrame(const QRect& frame)
{
    // The null test lets the first call make a picture even if the frame already matches the
    // geometry.
    if (frame == geometry() && !m_picture.isNull())
        return;
    setGeometry(frame);
    regenerateImage();
}

void RecentCellSelectionOverlayView::regenerateImage()
{
    ++m_regenerations;
    // The picture holds device pixels but is drawn in points: at scale 2 a 296 by 169 view gets
    // 592 by 338 pixels and stays sharp.
    const qreal scale = devicePixelRatioF();
    QImage picture((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    if (!picture.isNull()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(AppStylesheet::sharedInstance().selectionColor(), 2);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The view reaches 3 points beyond the thumbnail on each side, so this inset centres the 2
        // point line on the thumbnail's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 3, 3);
    }
    m_picture = picture;
    QWidget::update();
}

void RecentCellSelectionOverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_picture);
}

RecentCell::RecentCell(QWidget* parent)
    : CollectionViewCell(parent)
{
    QWidget& content = contentView();
    // Siblings made later lie on top, so the background has to be made before the label to stay
    // behind the text.
    m_titleBackgroundView = new RecentCellTitleBackgroundView(&content);
    m_titleBackgroundView->hide();
    m_label = new TextField(&content);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView = new RecentCellImageView(&content);
    m_overlayView = new RecentCellSelectionOverlayView(&content);
    m_overlayView->hide();
    m_overlayView->raise();
    setAccessibleName(QString());
    update(false);
}

QRectF RecentCell::thumbnailArea() const
{
    return QRectF(QPointF(0, 0), QSizeF(size())).adjusted(margin, margin, -margin, -margin - titleArea);
}

QRectF RecentCell::imageFrame() const
{
    const QRectF area = thumbnailArea();
    if (m_image.isNull() || m_image.size().isEmpty())
        return area;
    // Fitted with its aspect ratio kept, in whole points, centred.
    const QRectF fitted = MediaContentRectForFillMode(2, 0, m_image.size(), 1.0, area);
    return fitted.translated(area.topLeft());
}

void RecentCell::setImage(const Image& image, bool animated)
{
    m_image = image;
    // Marks the image as a real one, so fillImageIfNeeded keeps it whatever its size. A null image
    // still gets the placeholder during update.
    m_showsPlaceholder = false;
    update(animated);
}

void RecentCell::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    update(false);
}

void RecentCell::setSelected(bool selected)
{
    CollectionViewCell::setSelected(selected);
    update(false);
}

void RecentCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    // The fade is stopped before the opacity is reset; otherwise it would go on changing the
    // opacity under the next item's picture.
    if (m_fade)
        m_fade->stop();
    m_imageView->setAlpha(1.0);
    m_image = Image();
    m_title.clear();
    setAccessibleName(QString());
    update(false);
}

void RecentCell::fillImageIfNeeded()
{
    // A placeholder made before the cell had its size is made again.
    if (m_showsPlaceholder && m_image.size() != thumbnailArea().size())
        m_image = Image();
    if (!m_image.isNull())
        return;
    const QSizeF size = thumbnailArea().size();
    // With no room for a thumbnail the image stays null, and the next layout tries again.
    if (size.isEmpty())
        return;
    const QColor fill = AppStylesheet::sharedInstance().newDeckButtonColor();
    QImage bitmap(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(fill);
    m_image = Image(size);
    m_image.addRepresentation(ImageRepresentation::fromBitmap(bitmap, size));
    m_showsPlaceholder = true;
}

void RecentCell::update(bool animated)
{
    const AppStylesheet& style = AppStylesheet::sharedInstance();
    m_label->setAttributedStringValue(m_title, style.recentCellTitleAttributes(isSelected()));
    m_titleBackgroundView->setVisible(isSelected() && !m_title.isEmpty());
    m_overlayView->setVisible(isSelected());
    // Comes after the new title is set, since the label's size hint decides the width of the title
    // line.
    layoutSubviews();
    if (animated) {
        // Set to transparent at once, so the new picture is not painted at full opacity before the
        // fade begins.
        m_imageView->setAlpha(0);
        if (m_fade)
            m_fade->stop();
        m_fade = new QPropertyAnimation(m_imageView, "alpha", this);
        m_fade->setDuration(fadeInMilliseconds);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        // The animation deletes itself when it stops; m_fade is a QPointer and then becomes null,
        // so the checks before stop() never meet a dangling pointer.
        m_fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Qualified because update(bool) hides QWidget's own update; this one schedules the repaint of
    // the shadow.
    QWidget::update();
}

void RecentCell::layoutSubviews()
{
    // Has to come first: imageFrame fits whatever image is set now, and everything below is placed
    // from that frame.
    fillImageIfNeeded();
    m_imageView->setImage(m_image);
    const QRectF frame = imageFrame();
    m_imageView->setGeometry(frame.toAlignedRect());
    m_overlayView->setFrame(frame.adjusted(-3, -3, 3, 3).toAlignedRect());
    m_shadowRect = frame.adjusted(0, -1, 0, 1);

    // The title line: 20 points high, 4 above the bottom, centred, never
    // wider than the cell; its blue background 16 points wider.
    const int width = std::min(m_label->sizeHint().width(), this->width());
    // In a 310 by 215 cell a 120 wide title starts at x 95, y 191, and its background at x 87 with
    // a width of 136.
    const QRect label((this->width() - width) / 2, height() - 4 - 20, width, 20);
    m_label->setGeometry(label);
    m_titleBackgroundView->setGeometry(label.adjusted(-8, 0, 8, 0));
}

void RecentCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    layoutSubviews();
}

void RecentCell::paintEvent(QPaintEvent*)
{
    if (m_shadowRect.isEmpty())
        return;
    // A soft shadow 2 points below the thumbnail: grey at 28 % opacity,
    // spread over about a point and a half.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF base = m_shadowRect.translated(0, 2);
    constexpr int steps = 4;
    // Four layers of 0.07 opacity lie over each other, the widest first, with spreads of 1.5,
    // 1.125, 0.75 and 0.375 points. The outer rim gets one layer and the middle all four, about
    // 0.25 together, which makes the edge soft.
    for (int i = steps; i >= 1; --i) {
        const double spread = 1.5 * double(i) / steps;
        QColor color = QColor::fromRgbF(0.2f, 0.2f, 0.2f, float(0.28 / steps));
        painter.setBrush(color);
        painter.drawRoundedRect(base.adjusted(-spread, -spread, spread, spread), spread, spread);
    }
}

} // namespace sm
