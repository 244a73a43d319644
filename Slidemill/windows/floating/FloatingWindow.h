#pragma once
// The floating window's own behaviour: a small tool window that stays above
// the other windows (honoured on X11; most Wayland compositors ignore the
// hint), moved by dragging anywhere in it (the window system moves it), and
// reporting when a resize has ended, since Qt cannot keep a window's aspect
// ratio while it is resized.

#include <QTimer>
#include <QWidget>

namespace sm {

class FloatingWindow : public QWidget {
    Q_OBJECT
public:
    explicit FloatingWindow(QWidget* parent = nullptr);

signals:
    // No resize event for the settle interval after the last one.
    void resizeDidEnd();
    // The window was closed by the window system's close button.
    void closedByUser();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer m_resizeSettle;
    QPointF m_pressPosition;
    bool m_closingProgrammatically = false;

    friend class FloatingWindowController;
};

} // namespace sm
