#pragma once
// The play and pause button over a movie: the image "video-play" while the
// movie is paused, "video-pause" while it plays. No border, no background.

#include <QAbstractButton>

namespace sm {

class VideoPlayButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int Side = 50;

    explicit VideoPlayButton(QWidget* parent = nullptr);

    bool playing() const { return m_playing; }
    void setPlaying(bool playing);
    // "video-pause" while playing, else "video-play".
    QString imageName() const;

    QSize sizeHint() const override { return {Side, Side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_playing = false;
};

} // namespace sm
