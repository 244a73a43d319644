// The program ships MathJax compiled ahead of time and imported as ES
// modules, with its core's attribute defaults filled in before they become
// a prototype (faster in our engine): formulas must come out of it exactly
// as out of MathJax's own files evaluated as plain scripts.
#include "FormulaTestSupport.h"

#include "rendering/scripting/MathJaxTypesetter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QTemporaryDir>

namespace sm::test {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString mathJaxsOwnCore = QStringLiteral(SLIDEMILL_SOURCE_DIR "/third_party/node_modules/mathjax-full/es5/core.js");

// The bundled folder again, with MathJax's own core.js in place of ours.
bool makeFolderWithMathJaxsOwnCore(const QString& folder)
{
    const QDir bundled(MathJaxTypesetter::bundledFolder());
    for (const QString& file : MathJaxTypesetter::scriptFiles()) {
        const QString target = QDir(folder).filePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()))
            return false;
        const QString source = file == QLatin1String("core.mjs") ? mathJaxsOwnCore : bundled.filePath(file);
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// MathJax as the program loaded it before it was compiled ahead of time:
// every file of the folder evaluated as a script, in one engine.
class ScriptEvaluatedMathJax {
public:
    explicit ScriptEvaluatedMathJax(const QString& folder)
    {
        for (const QString& file : MathJaxTypesetter::scriptFiles()) {
            const QString path = QDir(folder).filePath(file);
            const QJSValue result = m_engine.evaluate(QString::fromUtf8(fileBytes(path)), path);
            if (result.isError()) {
                ADD_FAILURE() << file.toStdString() << ": " << result.toString().toStdString();
                return;
            }
        }
        const QJSValue startup = m_engine.globalObject().property(QStringLiteral("MathJax")).property(QStringLiteral("startup"));
        m_ready = !startup.property(QStringLiteral("defaultReady")).callWithInstance(startup).isError();
    }

    bool isReady() const { return m_ready; }

    std::optional<TypesetFormula> typeset(const QString& tex, const QColor& color)
    {
        const QJSValue result = m_engine.globalObject()
                                    .property(QStringLiteral("typesetFormulaOnce"))
                                    .call({QJSValue(tex), QJSValue(MathJaxTypesetter::hexColorString(color))});
        if (result.isError())
            return std::nullopt;
        const auto property = [&](const char* name) { return result.property(QString::fromLatin1(name)).toString(); };
        TypesetFormula formula;
        formula.svg = property("svg").toUtf8();
        formula.widthEx = MathJaxTypesetter::leadingNumber(property("width")).value_or(-1.0);
        formula.heightEx = MathJaxTypesetter::leadingNumber(property("height")).value_or(-1.0);
        formula.verticalAlignEx = MathJaxTypesetter::verticalAlignInStyle(property("style"));
        return formula;
    }

private:
    QJSEngine m_engine;
    bool m_ready = false;
};

// Inherited and explicit attributes, every kind of node the talks use, the
// packages' macros, colours, and MathJax's error renderings.
const struct {
    QString tex;
    QColor color;
} formulaCases[] = {
    {QStringLiteral("x"), Qt::black},
    {QStringLiteral("\\sum_{k=1}^{99} k^2"), Qt::black},
    {QStringLiteral("\\sum_{i=1}^n i^2 = \\frac{n(n+1)(2n+1)}{6}"), Qt::white},
    {QStringLiteral("\\int_0^\\infty e^{-x^2}\\,dx = \\frac{\\sqrt{\\pi}}{2}"), QColor(0x33, 0x66, 0x99)},
    {QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}^{-1}"), Qt::black},
    {QStringLiteral("\\begin{aligned} f(x) &= \\left(\\frac{x}{2}\\right)^2 \\\\ &\\ne \\mathbf{v}\\cdot\\vec{w} \\end{aligned}"), Qt::black},
    {QStringLiteral("\\begin{align} a &= b + c \\\\ d &= e \\tag{2} \\end{align}"), Qt::black},
    {QStringLiteral("\\begin{cases} 1 & x > 0 \\\\ 0 & \\text{otherwise} \\end{cases}"), Qt::black},
    {QStringLiteral("\\displaystyle\\lim_{n\\to\\infty} \\left\\lbrace \\tfrac{1}{n} \\right\\rbrace \\quad \\text{and $x$} \\quad \\mathrm{d}t"), Qt::black},
    {QStringLiteral("\\color{red}{y} + \\mathcal{L}\\{\\hat{f}\\}(s) \\overset{!}{=} \\underbrace{a+b}_{2}"), Qt::blue},
    {QStringLiteral("\\textcolor{blue}{a} + \\colorbox{yellow}{b} + \\bbox[red,5px]{x+y}"), Qt::black},
    {QStringLiteral("\\cancel{x} + \\bcancel{y} + \\cancelto{0}{t} + \\enclose{circle}{z}"), Qt::black},
    {QStringLiteral("\\boldsymbol{\\alpha + \\beta} = \\mathbf{x} \\in \\mathbb{R}^n \\times \\mathfrak{g}"), Qt::black},
    {QStringLiteral("\\ce{2H2 + O2 -> 2H2O} \\quad \\ce{SO4^2- + Ba^2+ -> BaSO4 v}"), Qt::black},
    {QStringLiteral("\\braket{\\phi|\\psi} + \\xrightarrow[under]{over} + \\coloneqq + \\unicode{x263A} + \\degree"), Qt::black},
    {QStringLiteral("\\newcommand{\\R}{\\mathbb{R}} \\R^2 + \\textbf{bold \\emph{em}} + \\verb|a_b|"), Qt::black},
    {QStringLiteral("\\begin{CD} A @>f>> B \\\\ @VgVV @VVhV \\\\ C @>>k> D \\end{CD}"), Qt::black},
    {QStringLiteral("x^{"), Qt::black},
    {QStringLiteral("\\undefinedmacro"), Qt::black},
};

TEST(FormulaBundleTest, TheShippedMathJaxTypesetsExactlyAsMathJaxsOwnFilesEvaluatedAsScripts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(makeFolderWithMathJaxsOwnCore(folder.path()));
    // Otherwise the comparison below says nothing about our core.
    ASSERT_NE(fileBytes(QDir(folder.path()).filePath(QStringLiteral("core.mjs"))),
              fileBytes(QDir(MathJaxTypesetter::bundledFolder()).filePath(QStringLiteral("core.mjs"))));

    ScriptEvaluatedMathJax original(folder.path());
    ASSERT_TRUE(original.isReady());
    // A new engine: the first conversions meet the engine's first
    // assignments through inherited setters.
    FormulaGenerator shipped;
    ASSERT_TRUE(shipped.waitUntilLoaded());

    // Twice, so that the second round meets MathJax after conversions of
    // every kind.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : formulaCases) {
            const std::optional<TypesetFormula> expected = original.typeset(c.tex, c.color);
            const std::optional<TypesetFormula> actual = typesetNow(shipped, c.tex, c.color);
            ASSERT_TRUE(expected) << c.tex.toStdString();
            ASSERT_TRUE(actual) << c.tex.toStdString();
            EXPECT_EQ(actual->svg, expected->svg) << c.tex.toStdString();
            EXPECT_EQ(*actual, *expected) << c.tex.toStdString();
        }
    }
}

TEST(FormulaBundleTest, ModulesCompiledFromAFolderTypesetAsTheShippedOnes)
{
    // The same modules imported from a folder are compiled by the engine
    // when loaded: the way a Qt that refused the shipped byte code goes.
    QTemporaryDir folder;
    const QDir bundled(MathJaxTypesetter::bundledFolder());
    for (const QString& file : MathJaxTypesetter::scriptFiles()) {
        const QString target = QDir(folder.path()).filePath(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::copy(bundled.filePath(file), target)) << file.toStdString();
    }
    FormulaGenerator fromFolder(folder.path());
    FormulaGenerator& shipped = testGenerator();
    ASSERT_TRUE(fromFolder.waitUntilLoaded());
    for (const auto& c : formulaCases) {
        const std::optional<TypesetFormula> expected = typesetNow(shipped, c.tex, c.color);
        ASSERT_TRUE(expected) << c.tex.toStdString();
        EXPECT_EQ(typesetNow(fromFolder, c.tex, c.color), expected) << c.tex.toStdString();
    }
}

} // namespace
} // namespace sm::test
