#pragma once
// Waiting for the formula generator's answers, which arrive on the main
// thread, and drawing typeset formulas for the formula tests.

#include "common/EventLoop.h"
#include "rendering/scripting/FormulaGenerator.h"
#include "rendering/scripting/FormulaPictureCache.h"
#include "rendering/scripting/RenderedFormula.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace sm::test {

// How long a wait for the formula engine may take: it starts a script
// engine first.
constexpr int kFormulaWaitMs = 30'000;

// The generator's answer for one formula, waited for.
inline std::optional<TypesetFormula> typesetNow(FormulaGenerator& generator, const QString& tex, const QColor& color = Qt::black)
{
    bool answered = false;
    std::optional<TypesetFormula> result;
    generator.generateFormula({tex, color}, [&](std::optional<TypesetFormula> formula) {
        result = std::move(formula);
        answered = true;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }, kFormulaWaitMs)) << tex.toStdString();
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
