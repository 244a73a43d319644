#pragma once
// Driving widgets headless: clicks, pointer entry, waiting for animations,
// and pictures of what was drawn (saved for a look when SLIDEMILL_SHOTS
// names a folder).

#include "common/EventLoop.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

namespace sm::test {

inline void sendMouse(QWidget& widget, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

inline void click(QWidget& widget)
{
    const QPointF centre = QRectF(widget.rect()).center();
    sendMouse(widget, QEvent::MouseButtonPress, centre);
    sendMouse(widget, QEvent::MouseButtonRelease, centre);
}

inline void enter(QWidget& widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(&widget, &event);
}

inline void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

// What the widget draws, at one pixel a point; saved as NAME.png in the
// folder SLIDEMILL_SHOTS names, if any.
inline QImage render(QWidget& widget, const char* name)
{
    const QImage image = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("SLIDEMILL_SHOTS");
    if (!folder.isEmpty()) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        image.save(path + QStringLiteral(".png"));
        // Small controls also enlarged, pixel for pixel, to look at.
        if (image.width() < 100)
            image.scaled(image.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path + QStringLiteral("@8x.png"));
    }
    return image;
}

} // namespace sm::test
