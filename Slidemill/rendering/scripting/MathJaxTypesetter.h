#pragma once
// MathJax in a script engine without a browser: its light DOM stands in for
// a page, TeX goes in and the SVG of each formula comes out. One typesetter
// owns one engine and must be used on the thread that made it; the formula
// generator keeps one on a script engine thread.

#include "rendering/scripting/ScriptHost.h"

#include <QColor>
#include <QJSEngine>
#include <QString>
#include <QStringList>

#include <optional>

namespace sm {

// One formula as MathJax wrote it: the root svg element and the lengths it
// gives in ex.
struct TypesetFormula {
    QByteArray svg;
    double widthEx = 0.0;
    double heightEx = 0.0;
    // The root's vertical-align: how far the baseline lies above the bottom
    // edge, negated (negative for a formula that reaches below the baseline).
    double verticalAlignEx = 0.0;

    bool operator==(const TypesetFormula&) const = default;
};

class MathJaxTypesetter : public ScriptHost {
public:
    // The files, in the order they are evaluated, relative to the folder:
    // the bootstrap a script, MathJax's files (.mjs) ES modules.
    static const QStringList& scriptFiles();
    // The program's own copy, in its resources, compiled ahead of time.
    static QString bundledFolder();

    explicit MathJaxTypesetter(QString folder = bundledFolder());

    // Evaluates the bootstrap and the MathJax files and makes MathJax ready.
    // False, with a log line, when any of that fails; later calls then give
    // no formula.
    bool load() override;
    bool isLoaded() const { return m_loaded; }

    // The TeX typeset as display math, its paths taking the colour where the
    // TeX names none. Nothing (and a log line) when MathJax is not loaded,
    // throws, is interrupted or answers something unreadable.
    std::optional<TypesetFormula> typeset(const QString& tex, const QColor& color);

    // The engine, for the watchdog's interruptions and for tests.
    QJSEngine& engine() override { return m_engine; }

    // The colour as MathJax's SVG takes it: "#RRGGBB", each component of the
    // sRGB colour times 255, cut to a whole number.
    static QString hexColorString(const QColor& color);
    // The number at the start of an SVG length ("1.294ex" -> 1.294).
    static std::optional<double> leadingNumber(const QString& text);
    // The ex value of "vertical-align" in a style attribute; 0 without one.
    static double verticalAlignInStyle(const QString& style);

private:
    bool evaluateFile(const QString& relativePath);

    QString m_folder;
    QJSEngine m_engine;
    bool m_loaded = false;
};

} // namespace sm
