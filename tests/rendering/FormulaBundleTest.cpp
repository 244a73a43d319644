// The program ships MathJax's core with its attribute defaults filled in
// before they become a prototype (faster in our engine): formulas must come
// out of it exactly as out of MathJax's own files.
#include "FormulaTestSupport.h"

#include "rendering/scripting/MathJaxTypesetter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace sm::test {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bundled folder again, with MathJax's own core.js in place of ours.
bool makeFolderWithMathJaxsOwnCore(const QString& folder)
{
    const QDir bundled(MathJaxTypesetter::bundledFolder());
    for (const QString& file : MathJaxTypesetter::scriptFiles()) {
        const QString target = QDir(folder).filePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()))
            return false;
        const QString source = file == QLatin1String("core.mjs")
                                   ? QStringLiteral(SLIDEMILL_SOURCE_DIR "/third_party/node_modules/mathjax-full/es5/core.js")
                                   : bundled.filePath(file);
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

TEST(FormulaBundleTest, TheShippedCoreTypesetsExactlyAsMathJaxsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(makeFolderWithMathJaxsOwnCore(folder.path()));
    // Otherwise the comparison below says nothing.
    ASSERT_NE(fileBytes(QDir(folder.path()).filePath(QStringLiteral("core.mjs"))),
              fileBytes(QDir(MathJaxTypesetter::bundledFolder()).filePath(QStringLiteral("core.mjs"))));

    FormulaGenerator original(folder.path());
    FormulaGenerator& shipped = testGenerator();
    ASSERT_TRUE(original.waitUntilLoaded());
    ASSERT_TRUE(shipped.waitUntilLoaded());

    // Inherited and explicit attributes, every kind of node the talks use,
    // colours, and MathJax's error renderings.
    const struct {
        QString tex;
        QColor color;
    } cases[] = {
        {QStringLiteral("\\sum_{k=1}^{99} k^2"), Qt::black},
        {QStringLiteral("\\sum_{i=1}^n i^2 = \\frac{n(n+1)(2n+1)}{6}"), Qt::white},
        {QStringLiteral("\\int_0^\\infty e^{-x^2}\\,dx = \\frac{\\sqrt{\\pi}}{2}"), QColor(0x33, 0x66, 0x99)},
        {QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}^{-1}"), Qt::black},
        {QStringLiteral("\\begin{aligned} f(x) &= \\left(\\frac{x}{2}\\right)^2 \\\\ &\\ne \\mathbf{v}\\cdot\\vec{w} \\end{aligned}"), Qt::black},
        {QStringLiteral("\\displaystyle\\lim_{n\\to\\infty} \\left\\lbrace \\tfrac{1}{n} \\right\\rbrace \\quad \\text{and} \\quad \\mathrm{d}t"), Qt::black},
        {QStringLiteral("\\color{red}{y} + \\mathcal{L}\\{\\hat{f}\\}(s) \\overset{!}{=} \\underbrace{a+b}_{2}"), Qt::blue},
        {QStringLiteral("\\ce{2H2 + O2 -> 2H2O}"), Qt::black},
        {QStringLiteral("x^{"), Qt::black},
        {QStringLiteral("\\undefinedmacro"), Qt::black},
    };
    for (const auto& c : cases) {
        const std::optional<TypesetFormula> expected = typesetNow(original, c.tex, c.color);
        const std::optional<TypesetFormula> actual = typesetNow(shipped, c.tex, c.color);
        ASSERT_TRUE(expected) << c.tex.toStdString();
        ASSERT_TRUE(actual) << c.tex.toStdString();
        EXPECT_EQ(actual->svg, expected->svg) << c.tex.toStdString();
        EXPECT_EQ(*actual, *expected) << c.tex.toStdString();
    }
}

} // namespace
} // namespace sm::test
