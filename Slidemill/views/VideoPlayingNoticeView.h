#pragma once
// A band along the bottom of a movie on the presenter display reading
// "Video playing on presentation display", white over a gradient from
// transparent at the top to half-dark at the bottom. Invisible until told:
// it fades in over 250 ms when the movie starts and out when it stops.
//
// The text sits 20 points above the bottom edge with 20 points on either
// side; heightForCurrentWidth leaves 20 points above it too. A notice with
// an empty frame lays nothing out.

#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace sm {

class TextViewWithIntrinsicContentSize;

class VideoPlayingNoticeView : public QWidget {
    Q_OBJECT
public:
    static constexpr double Margin = 20.0;
    static constexpr int FadeMilliseconds = 250;

    explicit VideoPlayingNoticeView(QWidget* parent = nullptr);

    TextViewWithIntrinsicContentSize* playingNotice() const { return m_playingNotice; }
    QString text() const;
    // The text's height at the current width plus 40 points.
    double heightForCurrentWidth() const;

    // Fades to 1 when visible, to 0 otherwise.
    void setVisibility(bool visible);
    void changeAlphaValue(double alpha);
    // The opacity now, and the one it is fading to.
    double alphaValue() const;
    double targetAlphaValue() const { return m_targetAlpha; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutNotice();
    // The text's height when laid out at that width.
    double textHeightForWidth(double width) const;

    TextViewWithIntrinsicContentSize* m_playingNotice;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
    double m_targetAlpha = 0.0;
};

} // namespace sm
