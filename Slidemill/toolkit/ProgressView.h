#pragma once
// A thin bar that follows the asset-loading progress of one slide: invisible
// at 0, visible with the first progress above 0, growing with each
// "SlideAssetDownloadProgressNotification" from its emitter, and fading out
// after it has reached 1. A later notification makes it visible again.

#include "platform/NotificationCenter.h"
#include "toolkit/BackgroundViews.h"

#include <QWidget>

#include <memory>

class QPropertyAnimation;

namespace sm {

inline constexpr char SlideAssetDownloadProgressNotification[] = "SlideAssetDownloadProgressNotification";

class ProgressView : public QWidget {
    Q_OBJECT
public:
    static constexpr int growDurationMs = 200;
    static constexpr int fadeOutDurationMs = 500;

    // Observes the notification in the given centre (the default one when null).
    explicit ProgressView(QWidget* parent = nullptr, NotificationCenter* center = nullptr);

    // The poster whose notifications the bar follows (a slide), kept alive
    // while set; compared by identity with a notification's object.
    const std::shared_ptr<const void>& notificationEmitter() const { return m_emitter; }
    void setNotificationEmitter(std::shared_ptr<const void> emitter) { m_emitter = std::move(emitter); }

    double fractionCompleted() const { return m_fraction; }
    void setFractionCompleted(double fraction, bool animated);

    double alphaValue() const;
    ViewWithBackgroundColor& progressBar() const { return *m_bar; }
    // The slice of the bounds from the left edge, fractionCompleted wide.
    QRect progressBarFrame() const;

    QSize sizeHint() const override { return {0, 2}; }

protected:
    bool event(QEvent* event) override;

private:
    void updateForProgress(const Notification& notification);
    void updateProgressBarFrame();
    void stopAnimations();

    Observation m_observation;
    std::shared_ptr<const void> m_emitter;
    ViewWithBackgroundColor* m_bar;
    double m_fraction = 0.0;
    QPropertyAnimation* m_grow = nullptr;
    QPropertyAnimation* m_fadeOut = nullptr;
};

} // namespace sm
