#pragma once
// Waiting for the formula generator's answers, which arrive on the main
// thread, and drawing typeset formulas for the formula tests.

#include "rendering/scripting/FormulaGenerator.h"
#include "rendering/scripting/FormulaPictureCache.h"
#include "rendering/scripting/RenderedFormula.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace sm::test {

// Turns the event loop until the condition holds or the time is up.
inline bool processEventsUntil(const std::function<bool()>& condition, int milliseconds = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The generator's answer for one formula, waited for.
inline std::optional<TypesetFormula> typesetNow(FormulaGenerator& generator, const QString& tex, const QColor& color = Qt::black)
{
    bool answered = false;
    std::optional<TypesetFormula> result;
    generator.generateFormula({tex, color}, [&](std::optional<TypesetFormula> formula) {
        result = std::move(formula);
        answered = true;
    });
    EXPECT_TRUE(processEventsUntil([&] { return answered; })) << tex.toStdString();
    return result;
}

// The formula drawn at `scale` times its size at 100 on a transparent bitmap.
inline QImage drawnFormula(const RenderedFormula& formula, double scale = 1.0)
{
    const auto picture = FormulaPictureCache::pictureOfFormula(formula);
    if (!picture)
        return {};
    const QSizeF size = formula.size * scale;
    QImage image(size.toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture->image.draw(painter, QRectF(QPointF(), size));
    return image;
}

// The generator shared by the formula tests (the program's own is left to
// the asset cache tests).
inline FormulaGenerator& testGenerator()
{
    static FormulaGenerator generator;
    return generator;
}

} // namespace sm::test
