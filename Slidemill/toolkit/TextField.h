#pragma once
// A plain label: the application font in the colour of text on light
// backgrounds, neither editable nor selectable, no border or background,
// drawn with grey-scale antialiasing. Text can be given its own attributes.

#include "toolkit/AppStylesheet.h"

#include <QWidget>

namespace sm {

class TextField : public QWidget {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    QString stringValue() const { return m_text; }
    // Plain text in the label's own attributes.
    void setStringValue(const QString& text);
    // Text in the given attributes, kept until the next change.
    void setAttributedStringValue(const QString& text, const AppTextAttributes& attributes);
    const AppTextAttributes& textAttributes() const { return m_attributes; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    AppTextAttributes m_attributes;
};

} // namespace sm
