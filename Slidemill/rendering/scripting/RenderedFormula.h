#pragma once
// A typeset formula as the asset cache keeps it: its SVG and its size and
// baseline offset in points at the typesetting size of 100. The cache file
// (named like every format-3 file, ending in "pdf") is a small archive of
// its own: the magic "SMFORMULA1", then width, height, offset and the SVG
// bytes in a QDataStream.

#include "rendering/scripting/MathJaxTypesetter.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <optional>

namespace sm {

struct RenderedFormula {
    // Points per ex at the typesetting size of 100, for lengths and offsets alike.
    static constexpr double pointsPerEx = 48.0;
    // Formulas taller than this (in points at size 100) get their offset
    // shortened by the factor below.
    static constexpr double tallFormulaHeight = 230.0;
    static constexpr float tallFormulaOffsetFactor = 0.932f;

    QSizeF size;
    // Where the picture's bottom edge sits relative to the baseline, y up.
    double verticalOffset = 0.0;
    QByteArray svg;

    // Sizes and offset from MathJax's ex lengths.
    static RenderedFormula fromTypesetFormula(const TypesetFormula& formula);
    // The offset for a vertical alignment of v ex and a height in points.
    static double verticalOffsetFor(double verticalAlignEx, double height);

    QByteArray archive() const;
    // Nothing for data that is not a whole archive.
    static std::optional<RenderedFormula> fromArchive(const QByteArray& data);
    // Writes the archive atomically; false (and a log line) on failure.
    bool writeToFile(const QString& path) const;
    static std::optional<RenderedFormula> readFromFile(const QString& path);

    bool operator==(const RenderedFormula&) const = default;
};

} // namespace sm
