/*
 * Draws a flat rounded button whose look depends on its state, and sends a click to a target
 * object by method name. Hover, press, drag-over and default status choose the fill in
 * currentFillColor(), and state setters request a repaint. Sizing and painting both use
 * titleAttributes(), so the measured title is the one drawn. The smaller and the notification
 * variants redefine the attributes, colours or size and leave the drawing as it is.
 */
#include "toolkit/FlatButton.h"

#include "platform/Log.h"
#include "toolkit/InterfaceText.h"

#include <QPainter>
#include <QPainterPath>

namespace sm {

namespace {
// Room around the title.
constexpr int horizontalPadding = 24;
constexpr int verticalPadding = 10;
constexpr double cornerRadius = 3.0;
} // namespace

FlatButton::FlatButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus); // no focus ring on a flat button
    // QAbstractButton emits clicked for the keyboard shortcut as well as the mouse, so both reach
    // sendAction().
    connect(this, &QAbstractButton::clicked, this, &FlatButton::sendAction);
}

FlatButton::FlatButton(const QString& title, QWidget* parent)
    : FlatButton(parent)
{
    setText(title);
}

void FlatButton::setKeyEquivalent(const QString& keyEquivalent)
{
    m_keyEquivalent = keyEquivalent;
    // Only a default button gets a shortcut, Return. For other buttons it is cleared, whatever
    // string was passed.
    setShortcut(isDefaultButton() ? QKeySequence(Qt::Key_Return) : QKeySequence());
    // Default buttons use other title attributes, so the size hint may change along with the
    // colours.
    updateGeometry();
    update();
}

void FlatButton::setHovered(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    update();
}

void FlatButton::setDragOverStyle(bool dragOverStyle)
{
    m_dragOverStyle = dragOverStyle;
    update();
}

AppTextAttributes FlatButton::titleAttributes() const
{
    return isDefaultButton() ? appStyle().flatDefaultButtonTitleAttributes() : appStyle().flatButtonTitleAttributes();
}

QColor FlatButton::normalColor() const
{
    // Default status comes first, so the drag-over style has no effect on a default button.
    if (isDefaultButton())
        return appStyle().flatDefaultButtonBackgroundColor();
    return m_dragOverStyle ? appStyle().flatButtonDragOverBackgroundColor() : appStyle().flatButtonBackgroundColor();
}

QColor FlatButton::highlightedColor() const
{
    return isDefaultButton() ? appStyle().flatDefaultButtonHighlightedBackgroundColor() : appStyle().flatButtonHighlightedBackgroundColor();
}

QColor FlatButton::hoverColor() const
{
    return isDefaultButton() ? appStyle().flatDefaultButtonHoverBackgroundColor() : appStyle().flatButtonHoverBackgroundColor();
}

QColor FlatButton::currentFillColor() const
{
    // Pressed wins over hover, and hover over the normal colour, so a drag-over fill shows only
    // while the button is neither pressed nor hovered.
    if (isDown())
        return highlightedColor();
    return m_hover ? hoverColor() : normalColor();
}

QSize FlatButton::sizeHint() const
{
    const QSizeF title = interfaceTextSize(text(), titleAttributes());
    // Fractions are rounded up so the title is not cut off. The paddings are totals for both
    // sides: a title of 40.3 by 14.2 gives 41 + 24 = 65 by 15 + 10 = 25.
    return QSize(int(std::ceil(title.width())) + horizontalPadding, int(std::ceil(title.height())) + verticalPadding);
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, currentFillColor());
    drawInterfaceText(painter, QRectF(rect()), text(), titleAttributes());
}

void FlatButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    setHovered(true);
}

void FlatButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

void FlatButton::sendAction()
{
    // A button without a target or an action does nothing here and logs nothing; other users can
    // still connect to clicked.
    if (!m_target || m_action.isEmpty())
        return;
    // The action is a bare method name, called without arguments. The target's meta-object must
    // know it as a slot or invokable method, otherwise the call returns false and is logged.
    if (!QMetaObject::invokeMethod(m_target, m_action.constData()))
        logError(QStringLiteral("Button \"%1\" could not send its action %2").arg(text(), QString::fromLatin1(m_action)));
}

AppTextAttributes SmallFlatButton::titleAttributes() const
{
    return isDefaultButton() ? appStyle().smallFlatDefaultButtonTitleAttributes() : appStyle().smallFlatButtonTitleAttributes();
}

AppTextAttributes NotificationButton::titleAttributes() const { return appStyle().sandboxNotificationButtonAttributes(); }
// White at 40 percent at rest, 35 under the pointer and 30 when pressed, so more of the background
// shows through with each step.
QColor NotificationButton::normalColor() const { return QColor::fromRgbF(1, 1, 1, 0.4f); }
QColor NotificationButton::highlightedColor() const { return QColor::fromRgbF(1, 1, 1, 0.3f); }
QColor NotificationButton::hoverColor() const { return QColor::fromRgbF(1, 1, 1, 0.35f); }

// Adds to the usual padding, making 36 points of width beyond the title.
QSize NotificationButton::sizeHint() const { return FlatButton::sizeHint() + QSize(12, 0); }

} // namespace sm
