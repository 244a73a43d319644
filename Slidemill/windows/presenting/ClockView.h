#pragma once
// The presenter display's clock: the time of day in the system locale's
// short style (hours and minutes, never seconds, whatever the locale's own
// short format holds), white and right-aligned, shown as soon as the clock
// is placed in a parent and renewed every three seconds while it has one.

#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace sm {

class TextViewWithIntrinsicContentSize;

class ClockView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds UpdateInterval{3000};

    explicit ClockView(QWidget* parent = nullptr);

    TextViewWithIntrinsicContentSize& textField() const { return *m_textField; }
    bool isRunning() const { return m_timer.isActive(); }

    // The scale the time is drawn at.
    void setScale(QSizeF scale);

    // The current time, formatted.
    static QString currentTimeText();
    // The locale's short time format without seconds (and fractions of
    // them) or the separators before them: "HH:mm:ss" becomes "HH:mm",
    // "h:mm:ss AP" becomes "h:mm AP".
    static QString shortTimeFormat(const QLocale& locale);

public slots:
    void updateTime();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void parentDidChange();

    TextViewWithIntrinsicContentSize* m_textField;
    QTimer m_timer;
};

} // namespace sm
