#include "windows/slides/SlidesWindow.h"

#include "windows/slides/SlidesWindowController.h"

#include <QCloseEvent>

namespace sm {

SlidesWindow::SlidesWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setUnifiedTitleAndToolBarOnMac(true);
}

void SlidesWindow::setWindowController(SlidesWindowController* controller) { m_windowController = controller; }

void SlidesWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit windowWillClose();
}

} // namespace sm
