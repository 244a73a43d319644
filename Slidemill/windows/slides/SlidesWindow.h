#pragma once
// The top-level window of one presentation: its own menu bar, a toolbar
// with the grid/preview switch, and the slide area as its central widget.
// Closing it is reported, so that whoever keeps the document can let go.

#include <QMainWindow>
#include <QPointer>

namespace sm {

class SlidesWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SlidesWindow(QWidget* parent = nullptr);

    // The controller that made the window (a SlidesWindowController), for
    // whoever finds the window focused (the floating window); null once it
    // is gone. The window itself needs nothing of it.
    QObject* windowController() const { return m_windowController.data(); }
    void setWindowController(QObject* controller) { m_windowController = controller; }

signals:
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QObject> m_windowController;
};

} // namespace sm
