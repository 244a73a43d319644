#pragma once
// The frame around the thumbnail of the selected theme tile: a 2-point
// line in the selection colour along the inside of its bounds.

#include <QWidget>

namespace sm {

class ThemeThumbnailFocusView : public QWidget {
    Q_OBJECT
public:
    explicit ThemeThumbnailFocusView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sm
