/*
 * Reports a closing window through windowWillClose, but only after the base class has left the
 * close event accepted.
 */
#include "windows/slides/SlidesWindow.h"

#include <QCloseEvent>

namespace sm {

SlidesWindow::SlidesWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setUnifiedTitleAndToolBarOnMac(true);
}

void SlidesWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit windowWillClose();
}

} // namespace sm
