/*
 * Turns the locale's short time format into one without seconds and writes the formatted time into
 * a child text view on a repeating timer. The constructor and each change of parent go through
 * parentDidChange, which stops the timer and restarts it only under a parent. A restart also
 * writes the time at once, so the text does not wait for the first tick.
 */
#include "windows/presenting/ClockView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/TextViewWithIntrinsicContentSize.h"
#include "toolkit/ViewHelpers.h"
#include "windows/slides/AttributedTextDocument.h"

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
    // The base constructor cannot reach this class's event override, so a parent given at
    // construction is handled here.
    parentDidChange();
}

QString ClockView::shortTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    QString result;
    // Literal text in quotes is kept as it is.
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // A doubled quote flips the flag twice, so it leaves the state as it was.
            quoted = !quoted;
            result += c;
            continue;
        }
        if (quoted || (c != QLatin1Char('s') && c != QLatin1Char('z'))) {
            result += c;
            continue;
        }
        // A seconds or milliseconds field: it goes with the separator
        // before it (the ":" of "mm:ss").
        while (i + 1 < format.size() && format.at(i + 1) == c)
            ++i;
        // In "h:mm:ss AP" the result is "h:mm:" here; the colon goes, the "m" stops the loop, and
        // " AP" is appended later. A quote stops it too, so quoted text survives.
        while (!result.isEmpty() && !result.back().isLetter() && result.back() != QLatin1Char('\''))
            result.chop(1);
    }
    return result;
}

QString ClockView::currentTimeText()
{
    const QLocale locale = QLocale::system();
    return locale.toString(QTime::currentTime(), shortTimeFormat(locale));
}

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
    updateTime();
}

void ClockView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_textField->setGeometry(rect());
}

} // namespace sm
