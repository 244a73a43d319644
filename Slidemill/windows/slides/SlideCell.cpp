/*
 * Shows one slide in a reusable grid cell by stacking a thumbnail, an optional warning strip and a
 * loading bar over a painted background. Configuring sets the name and progress at once, while the
 * thumbnail and warnings come through a callback that may find the cell gone or reused.
 * prepareForReuse() clears the picture and the warnings, so that the next slide does not start
 * with the last one's.
 */
#include "windows/slides/SlideCell.h"

#include "document/Presentation.h"
#include "foundation/Services.h"
#include "rendering/assets/AssetCache.h"
#include "toolkit/AppStylesheet.h"
#include "toolkit/ImageView.h"
#include "toolkit/ProgressView.h"
#include "toolkit/ViewHelpers.h"
#include "toolkit/WarningView.h"

#include <QPainter>
#include <QPointer>

namespace sm {

SlideCell::SlideCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_imageView(new ImageView(&contentView()))
    , m_progressView(new ProgressView(this))
{
    // Drops go to the window, not to the thumbnail.
    m_imageView->setAcceptDrops(false);
    ConstraintHelpers::addConstraintsAligningLeftAndRightEdgesWithInset(*m_imageView, margin);
    ConstraintHelpers::addConstraintsAligningTopEdgeWithInset(*m_imageView, margin);
    ConstraintHelpers::addConstraintsAligningBottomEdgeWithInset(*m_imageView, margin);

    // The bar is held at the sides and the top only; no constraint here fixes its bottom or
    // height.
    ConstraintHelpers::addConstraintsAligningLeftAndRightEdgesWithInset(*m_progressView, margin);
    ConstraintHelpers::addConstraintsAligningTopEdgeWithInset(*m_progressView, margin);
    m_progressView->raise();
    setAccessibleDescription(QStringLiteral("slide"));
}

WarningView& SlideCell::warningContainer()
{
    if (!m_warningContainer) {
        m_warningContainer = new WarningView(this);
        ConstraintHelpers::addConstraintsAligningLeftAndRightEdgesWithInset(*m_warningContainer, margin);
        ConstraintHelpers::addConstraintsVerticallyAligningToSuperview(*m_warningContainer);
        ConstraintHelpers::addConstraintForHeight(*m_warningContainer, appStyle().errorViewHeight());
        m_warningContainer->raise();
        // Raising the strip puts it above the bar too, so the bar is raised again to stay topmost.
        m_progressView->raise();
    }
    return *m_warningContainer;
}

bool SlideCell::showsWarnings() const
{
    // isHidden() reads the strip's own state, so the answer does not depend on the cell's window
    // being on screen.
    return m_warningContainer && !m_warningContainer->isHidden();
}

void SlideCell::configureForSlideAtIndex(std::size_t index, Presentation& presentation)
{
    const SlidePtr slide = presentation.slideAtIndex(index);
    // The spoken name counts from one and the property from zero: index 0 gives "Slide 1" and 0.
    setAccessibleName(QStringLiteral("Slide %1").arg(index + 1));
    setProperty("accessibilityIndex", quint64(index));

    m_progressView->setNotificationEmitter(slide);
    m_progressView->setFractionCompleted(slide ? presentation.assetLoadingProgressForSlide(*slide) : 0.0, false);

    QPointer<SlideCell> cell(this);
    presentation.thumbnailForSlideAtIndex(index, [cell, index, slide](const Image& thumbnail) {
        // A cell requested for item 3 may show item 12 when the picture comes; without this test
        // it would show the wrong slide.
        if (!cell || !cell->indexPath() || cell->indexPath()->item != index)
            return;
        cell->m_imageView->setImage(thumbnail);
        cell->setWarnings(slide ? slide->warningsWithAssetProvider(&Services::current().assetCache()) : QStringList());
    });
}

void SlideCell::setWarnings(const QStringList& warnings)
{
    if (warnings.isEmpty()) {
        // Hiding does not go through warningContainer(), which would build a strip just to hide
        // it.
        if (m_warningContainer)
            m_warningContainer->hide();
        return;
    }
    WarningView& strip = warningContainer();
    strip.setWarnings(warnings);
    strip.show();
}

void SlideCell::setSelected(bool selected)
{
    CollectionViewCell::setSelected(selected);
    // The frame is drawn in paintEvent(), so a changed selection needs a repaint.
    update();
}

void SlideCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    m_imageView->setImage(Image());
    setWarnings({});
}

void SlideCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds(rect());
    if (isSelected()) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(appStyle().selectionColor(), 2.0);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The 2-point line is centred 8 points in and covers 7 to 9, which leaves it clear of the
        // background starting at 10.
        painter.drawRect(bounds.adjusted(selectionInset, selectionInset, -selectionInset, -selectionInset));
    }
    painter.fillRect(bounds.adjusted(margin, margin, -margin, -margin), appStyle().slideCellBackgroundColor());
}

} // namespace sm
