/*
 * Shows a theme's poster and, while the mouse moves across it, the thumbnail that matches the
 * mouse's place. Pictures live in child image views: m_imageView is the newest, and older ones
 * stay below it until the cross-fade ends. m_shownIndex is empty while the poster shows and holds
 * the thumbnail's index during scrubbing, which decides whether a changed poster may replace the
 * picture. Leaving the view or setting a provider goes back to the poster.
 */
#include "windows/themepicker/ThemeThumbnailView.h"

#include "toolkit/BackgroundViews.h"
#include "toolkit/ViewHelpers.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

namespace sm {

namespace {

constexpr int crossFadeMilliseconds = 250;

} // namespace

ThemeThumbnailView::ThemeThumbnailView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    m_imageView = createNewImageView();
}

ThemeThumbnailView::~ThemeThumbnailView() = default;

// The new view is added above its siblings, which lets it fade in over the old picture. It passes
// mouse events on so that scrubbing reaches this widget, and needs show() because a child added to
// a visible parent starts hidden.
LayerContentsView* ThemeThumbnailView::createNewImageView()
{
    auto* view = new LayerContentsView(this);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setGeometry(rect());
    view->show();
    return view;
}

void ThemeThumbnailView::setThumbnailProvider(std::shared_ptr<ThemeThumbnailProvider> provider)
{
    // Cuts off the old provider first; it may live on through other owners and would still report
    // its poster changes here.
    disconnect(m_posterConnection);
    m_thumbnailProvider = std::move(provider);
    if (m_thumbnailProvider)
        m_posterConnection = connect(m_thumbnailProvider.get(), &ThemeThumbnailProvider::posterThumbnailChanged, this,
                                     &ThemeThumbnailView::posterThumbnailChanged);
    showPosterThumbnail();
}

void ThemeThumbnailView::posterThumbnailChanged()
{
    // A scrubbing mouse keeps its picture; the poster shows on leaving.
    if (!m_shownIndex)
        showPosterThumbnail();
}

void ThemeThumbnailView::showPosterThumbnail()
{
    m_shownIndex.reset();
    // Without a fade: whatever was scrubbed to goes at once.
    for (QObject* child : children())
        if (auto* view = qobject_cast<LayerContentsView*>(child); view && view != m_imageView)
            view->deleteLater();
    if (m_imageView) {
        setViewAlpha(*m_imageView, 1.0);
        m_imageView->setImage(m_thumbnailProvider ? m_thumbnailProvider->posterThumbnail() : QImage());
    }
    update();
}

std::uint64_t ThemeThumbnailView::thumbnailIndexForRelativePosition(double relative, int thumbnailCount)
{
    if (thumbnailCount <= 0)
        return 0;
    // A place left of the view or on its right edge must not turn into a
    // negative or past-the-end index.
    const double clamped = std::isfinite(relative) ? std::clamp(relative, 0.0, std::nextafter(1.0, 0.0)) : 0.0;
    // Each thumbnail gets an equal share of the width: 0.37 with 20 thumbnails is 0.37 / 0.05 =
    // 7.4, so index 7.
    const auto index = std::uint64_t(clamped / (1.0 / thumbnailCount));
    // Caps the index in case the division rounds up to the count itself.
    return std::min<std::uint64_t>(index, std::uint64_t(thumbnailCount - 1));
}

void ThemeThumbnailView::showThumbnailForRelativePosition(double relative)
{
    if (!m_thumbnailProvider)
        return;
    const std::uint64_t index = thumbnailIndexForRelativePosition(relative, m_thumbnailProvider->thumbnailCount());
    // Every mouse move lands here: the picture shown stays, fade and all.
    if (m_shownIndex == index)
        return;
    m_shownIndex = index;
    // Held weakly, because showPosterThumbnail may delete this view before the fade is over.
    QPointer<LayerContentsView> previous = m_imageView;
    LayerContentsView* next = createNewImageView();
    next->setImage(m_thumbnailProvider->thumbnailAtIndex(index));
    // Switched before the fade ends, so shownImage already gives the incoming picture.
    m_imageView = next;
    QPropertyAnimation* fade = AnimationExtras::brk_animationFromAlpha(*next, 0.0, 1.0);
    fade->setDuration(crossFadeMilliseconds);
    // Each fade removes just the view it covered, so quick scrubbing can stack several views that
    // go one by one.
    connect(fade, &QAbstractAnimation::finished, this, [previous] {
        if (previous)
            previous->deleteLater();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QImage ThemeThumbnailView::shownImage() const { return m_imageView ? m_imageView->image() : QImage(); }

void ThemeThumbnailView::resizeEvent(QResizeEvent*)
{
    // Takes in views still fading out, which would otherwise keep the old size beneath the new
    // picture.
    for (QObject* child : children())
        if (auto* view = qobject_cast<LayerContentsView*>(child))
            view->setGeometry(rect());
}

void ThemeThumbnailView::paintEvent(QPaintEvent*)
{
    // The swatch colour stands in until the poster is drawn.
    if (shownImage().isNull() && m_thumbnailProvider) {
        const QColor placeholder = m_thumbnailProvider->placeholderColor();
        if (placeholder.isValid())
            QPainter(this).fillRect(rect(), placeholder);
    }
}

void ThemeThumbnailView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // No scrubbing while the program is in the background; the width test also guards the division
    // below.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive || width() <= 0)
        return;
    showThumbnailForRelativePosition(event->position().x() / width());
}

void ThemeThumbnailView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    showPosterThumbnail();
}

} // namespace sm
