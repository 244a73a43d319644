#pragma once
// The top-level window of one presentation: its own menu bar, a toolbar
// with the grid/preview switch, and the slide area as its central widget.
// Closing it is reported, so that whoever keeps the document can let go.

#include <QMainWindow>

namespace sm {

class SlidesWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SlidesWindow(QWidget* parent = nullptr);

signals:
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace sm
