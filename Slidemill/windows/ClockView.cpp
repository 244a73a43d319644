/*
 * Shows the system's short time format in a text field that fills the widget, and rewrites it on a
 * repeating timer. The timer runs only while the clock has a parent, so every change of parent
 * passes through parentDidChange.
 */
#include "windows/ClockView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/TextViewWithIntrinsicContentSize.h"
#include "toolkit/ViewHelpers.h"
#include "windows/AttributedTextDocument.h"

#include <QEvent>
#include <QLocale>
#include <QTime>

namespace sm {

ClockView::ClockView(QWidget* parent)
    : QWidget(parent)
    , m_textField(new TextViewWithIntrinsicContentSize(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(UpdateInterval);
    connect(&m_timer, &QTimer::timeout, this, &ClockView::updateTime);
    // A parent given to the constructor brings no ParentChange event to this class's handler, so
    // the timer is started by hand.
    parentDidChange();
}

QString ClockView::currentTimeText() { return QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat); }

void ClockView::updateTime()
{
    setAttributedText(m_textField->document(), currentTimeText(), appStyle().presenterDisplayClockAttributes());
    m_textField->update();
}

void ClockView::setScale(QSizeF scale) { ScaleUtilities::setScale(*m_textField, scale); }

bool ClockView::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        parentDidChange();
    return result;
}

void ClockView::parentDidChange()
{
    m_timer.stop();
    if (!parentWidget())
        return;
    m_timer.start();
    // The first timeout is a full interval away; without this call the clock would show old or no
    // text until then.
    updateTime();
}

void ClockView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_textField->setGeometry(rect());
}

} // namespace sm
