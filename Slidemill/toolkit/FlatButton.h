#pragma once
// Flat buttons: a rounded rectangle filled with a colour that changes under
// the pointer and while pressed, with a centred title, and a blue look for
// the default button (the one whose key equivalent is Return). The small
// button and the notification bar's button differ only in their title
// attributes, colours and size.
//
// Clicking sends the button's action: a method name invoked on its target
// (a slot or invokable of the target), besides QAbstractButton's signals.

#include "platform/AttributedString.h"
#include "toolkit/AppStylesheet.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QPointer>

namespace sm {

class FlatButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);
    explicit FlatButton(const QString& title, QWidget* parent = nullptr);

    // "\r" makes the button the default one, pressed by the Return key.
    QString keyEquivalent() const { return m_keyEquivalent; }
    void setKeyEquivalent(const QString& keyEquivalent);
    bool isDefaultButton() const { return m_keyEquivalent == QLatin1String("\r"); }

    bool isHovered() const { return m_hover; }
    void setHovered(bool hover);
    bool dragOverStyle() const { return m_dragOverStyle; }
    void setDragOverStyle(bool dragOverStyle);

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    QByteArray action() const { return m_action; }
    void setAction(const QByteArray& action) { m_action = action; }

    virtual AppTextAttributes titleAttributes() const;
    // The title in the title attributes.
    AttributedString buttonTitleString() const { return AttributedString(text(), titleAttributes().attributes); }
    virtual QColor normalColor() const;
    virtual QColor highlightedColor() const;
    virtual QColor hoverColor() const;
    // The fill for the current state: pressed, else under the pointer, else normal.
    QColor currentFillColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void sendAction();

    QString m_keyEquivalent;
    bool m_hover = false;
    bool m_dragOverStyle = false;
    QPointer<QObject> m_target;
    QByteArray m_action;
};

class SmallFlatButton : public FlatButton {
    Q_OBJECT
public:
    using FlatButton::FlatButton;
    AppTextAttributes titleAttributes() const override;
};

class NotificationButton : public FlatButton {
    Q_OBJECT
public:
    using FlatButton::FlatButton;
    AppTextAttributes titleAttributes() const override;
    QColor normalColor() const override;
    QColor highlightedColor() const override;
    QColor hoverColor() const override;
    // 12 points wider than a flat button's size for the title.
    QSize sizeHint() const override;
};

} // namespace sm
