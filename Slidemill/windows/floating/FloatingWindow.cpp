/*
 * Turns raw window events into dragging and two signals. A press records the position later moves
 * are measured from, each resize while visible restarts a one-shot timer whose timeout becomes
 * resizeDidEnd, and an accepted close emits closedByUser unless m_closingProgrammatically is set.
 */
#include "windows/floating/FloatingWindow.h"

#include "views/SlideViewWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

namespace sm {

FloatingWindow::FloatingWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // Closing only hides the window, so the same object can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Shown beside the editor, it leaves the focus where it is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(tr("Floating Window"));
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(SlideViewWidget::ResizeSettleInterval);
    connect(&m_resizeSettle, &QTimer::timeout, this, &FloatingWindow::resizeDidEnd);
}

void FloatingWindow::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->position();
    event->ignore();
}

void FloatingWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A drag anywhere moves the window; a click stays a click.
    if ((event->buttons() & Qt::LeftButton)
        && (event->position() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance() && windowHandle())
        windowHandle()->startSystemMove();
    event->ignore();
}

void FloatingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        m_resizeSettle.start();
}

void FloatingWindow::closeEvent(QCloseEvent* event)
{
    // The base class goes first, so the test below sees whether the close was accepted.
    QWidget::closeEvent(event);
    if (event->isAccepted() && !m_closingProgrammatically)
        emit closedByUser();
}

} // namespace sm
