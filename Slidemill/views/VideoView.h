#pragma once
// The picture of a playing movie: paints the frames of a video sink over a
// background colour; until the first frame arrives it paints the movie's
// poster (its first frame, from the cache) in its place, as a paused player
// shows its first frame. The movie keeps its aspect ratio as its fill mode asks
// (fill covers, fit fits inside, anything else stretches) within the video
// rectangle, which may reach beyond the widget: the widget then shows only
// the part inside it, as a filled picture is cut by its frame.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QVideoFrame>
#include <QWidget>

#include <optional>

class QVideoSink;

namespace sm {

class VideoView : public QWidget {
    Q_OBJECT
public:
    VideoView(QVideoSink* sink, QColor backgroundColor, int fillMode, QImage poster = {}, QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    Qt::AspectRatioMode aspectRatioMode() const { return m_aspectRatioMode; }
    // Where the whole movie lies, in the widget's coordinates; by default
    // the widget's rectangle.
    QRectF videoRect() const;
    void setVideoRect(const QRectF& rect);
    // The frame shown now; invalid before the first.
    const QVideoFrame& currentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void frameChanged(const QVideoFrame& frame);

    QPointer<QVideoSink> m_sink;
    QColor m_backgroundColor;
    Qt::AspectRatioMode m_aspectRatioMode;
    std::optional<QRectF> m_videoRect;
    QImage m_poster;
    QVideoFrame m_frame;
};

} // namespace sm
