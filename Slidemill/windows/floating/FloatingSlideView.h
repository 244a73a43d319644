#pragma once
// The floating window's slide: a pre-rendered thumbnail stretched over a
// live slide view, the slide's asset-loading bar along the top, a warning
// strip across the middle when the slide has problems, and three buttons
// (previous, next, close) that fade in while the pointer is over the view:
// the one on the pointer's half, and the close button.
//
// Qt has no live resize of its own: a resize counts as live while resize
// events keep coming (SlideViewWidget::ResizeSettleInterval). While it lasts
// the thumbnail hides whenever the view is wider than the thumbnail, so that
// the live slide shows instead of a blurred picture.

#include "foundation/ImageExtras.h"

#include <QTimer>
#include <QWidget>

class QAbstractButton;

namespace sm {

class LayerContentsView;
class ProgressView;
class SlideViewWidget;
class WarningView;

class FloatingSlideView : public QWidget {
    Q_OBJECT
public:
    // The alpha the hover buttons fade to, and how long a fade takes.
    static constexpr double HoverButtonAlpha = 0.5;
    static constexpr int FadeDurationMs = 250;

    explicit FloatingSlideView(QWidget* parent = nullptr);

    SlideViewWidget& slideView() const { return *m_slideView; }
    LayerContentsView& slideImageView() const { return *m_slideImageView; }
    ProgressView& progressView() const { return *m_progressView; }
    // Null while there are no warnings.
    WarningView* warningContainer() const { return m_warningContainer; }
    QAbstractButton& leftButton() const { return *m_leftButton; }
    QAbstractButton& rightButton() const { return *m_rightButton; }
    QAbstractButton& closeButton() const { return *m_closeButton; }

    // The thumbnail, drawn over the whole view.
    void setThumbnail(const Image& thumbnail);
    // At least one warning shows the strip; none removes it.
    void setWarnings(const QStringList& warnings);

    bool isInLiveResize() const { return m_liveResize.isActive(); }
    // The alpha a hover button is fading to.
    static double targetAlpha(const QAbstractButton& button);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fadeButton(QAbstractButton& button, double alpha);
    void placeButtons();

    SlideViewWidget* m_slideView;
    LayerContentsView* m_slideImageView;
    ProgressView* m_progressView;
    WarningView* m_warningContainer = nullptr;
    QAbstractButton* m_leftButton;
    QAbstractButton* m_rightButton;
    QAbstractButton* m_closeButton;
    // The thumbnail's width in points.
    double m_thumbnailWidth = 0.0;
    QTimer m_liveResize;
};

} // namespace sm
