#pragma once
// The warning strip that lists a slide's problems: white text on the error
// colour, each problem once, joined by ", ", cut short at the tail.

#include "toolkit/BackgroundViews.h"

#include <QStringList>

namespace sm {

class TextField;

class WarningView : public ViewWithBackgroundColor {
    Q_OBJECT
public:
    explicit WarningView(QWidget* parent = nullptr);

    void setWarnings(const QStringList& warnings);
    TextField& warningTextField() const { return *m_textField; }

    QSize sizeHint() const override;

private:
    TextField* m_textField;
};

} // namespace sm
