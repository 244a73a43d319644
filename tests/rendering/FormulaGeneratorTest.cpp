// MathJax in the script engine: formulas typeset in colour, their sizes and
// offsets, TeX errors, the order of jobs, the watchdog and releasing the
// engine.
#include "AssetTestSupport.h"
#include "FormulaTestSupport.h"

#include "rendering/scripting/MathJaxTypesetter.h"

#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace sm::test {
namespace {

// Nesting makes the formula about 7.27ex tall, well past the height at which the vertical offset
// is reduced.
const QString fourLevelFraction = QStringLiteral("\\frac{1}{\\frac{1}{\\frac{1}{\\frac{1}{x}}}}");

// Counts the drawn pixels (alpha above a half) that are near the colour and
// those that are not.
struct InkCount {
    int matching = 0;
    int other = 0;
};

// The tolerance holds for each channel separately. Against pure red, (200, 10, 0) is off by 55, 10
// and 0 and matches; (190, 10, 0) is off by 65 and counts as other.
InkCount countInk(const QImage& image, const QColor& color, int tolerance = 60)
{
    InkCount count;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // In a premultiplied image a half-transparent white pixel is stored as about (128,
            // 128, 128). Undoing the multiplication gives white again, so edge pixels are judged
            // by their colour and not by their coverage.
            const QColor pixel = QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
            if (pixel.alpha() < 128)
                continue;
            const bool near = std::abs(pixel.red() - color.red()) <= tolerance && std::abs(pixel.green() - color.green()) <= tolerance
                              && std::abs(pixel.blue() - color.blue()) <= tolerance;
            ++(near ? count.matching : count.other);
        }
    }
    return count;
}

TEST(MathJaxTypesetterTest, LengthsAndColoursAreReadAsMathJaxWritesThem)
{
    EXPECT_EQ(MathJaxTypesetter::leadingNumber(QStringLiteral("1.294ex")), 1.294);
    EXPECT_EQ(MathJaxTypesetter::leadingNumber(QStringLiteral("-0.025ex")), -0.025);
    // A number may start at the decimal point. Text that doesn't begin with a number, such as auto
    // below, gives no value instead of 0, so callers can tell the two apart.
    EXPECT_EQ(MathJaxTypesetter::leadingNumber(QStringLiteral(".5ex")), 0.5);
    EXPECT_FALSE(MathJaxTypesetter::leadingNumber(QStringLiteral("auto")));
    EXPECT_EQ(MathJaxTypesetter::verticalAlignInStyle(QStringLiteral("vertical-align: -3.222ex;")), -3.222);
    // The property is found behind another one that also has a length in ex, and with no space
    // after its colon; taking the first number in the style would give 1 here.
    EXPECT_EQ(MathJaxTypesetter::verticalAlignInStyle(QStringLiteral("margin-left: 1ex; vertical-align:0.1ex")), 0.1);
    EXPECT_EQ(MathJaxTypesetter::verticalAlignInStyle(QStringLiteral("")), 0.0);
    EXPECT_EQ(MathJaxTypesetter::hexColorString(Qt::white), QStringLiteral("#FFFFFF"));
    // Half of 255 is 127.5, and the expected 7F is 127: the fraction is cut off, where rounding
    // would give 80.
    EXPECT_EQ(MathJaxTypesetter::hexColorString(QColor::fromRgbF(0.5f, 0.0f, 1.0f)), QStringLiteral("#7F00FF"));
}

TEST(FormulaGeneratorTest, TexReachesMathJaxAsWrittenAndComesBackAsSvg)
{
    FormulaGenerator& generator = testGenerator();
    ASSERT_TRUE(generator.waitUntilLoaded());
    // Both < and & are special in markup. Escaping them on the way in would change the TeX, and
    // MathJax would typeset something else or report an error.
    const std::optional<TypesetFormula> formula = typesetNow(generator, QStringLiteral("a<b \\& c"));
    ASSERT_TRUE(formula);
    EXPECT_TRUE(formula->svg.startsWith("<svg"));
    // The SVG is parsed as a document of its own, outside any HTML page, and needs the namespace
    // to be recognised as SVG.
    EXPECT_TRUE(formula->svg.contains("xmlns=\"http://www.w3.org/2000/svg\""));
    // MathJax reports TeX errors as a formula with a merror node, so having a result alone doesn't
    // show that the TeX was understood.
    EXPECT_FALSE(formula->svg.contains("merror")) << formula->svg.left(400).toStdString();
    EXPECT_GT(formula->widthEx, 4.0);
    EXPECT_GT(formula->heightEx, 1.0);
    EXPECT_FALSE(drawnFormula(RenderedFormula::fromTypesetFormula(*formula)).isNull());
}

TEST(FormulaGeneratorTest, OffsetsFollowTheHeight)
{
    FormulaGenerator& generator = testGenerator();
    const std::optional<TypesetFormula> x = typesetNow(generator, QStringLiteral("x"));
    ASSERT_TRUE(x);
    // The height in ex times 48 is the rendered height: 1.025 * 48 = 49.2.
    EXPECT_NEAR(x->heightEx, 1.025, 1e-9);
    const RenderedFormula small = RenderedFormula::fromTypesetFormula(*x);
    EXPECT_NEAR(small.size.height(), 49.2, 1e-9);
    EXPECT_DOUBLE_EQ(small.verticalOffset, x->verticalAlignEx * 48.0);
    EXPECT_LT(small.verticalOffset, 0.0);

    const std::optional<TypesetFormula> tall = typesetNow(generator, fourLevelFraction);
    ASSERT_TRUE(tall);
    // 7.27 * 48 is 348.96, hence the 349 expected below. That is above the threshold of 230, so
    // this formula takes the reduced offset.
    EXPECT_NEAR(tall->heightEx, 7.27, 0.01);
    const RenderedFormula large = RenderedFormula::fromTypesetFormula(*tall);
    EXPECT_NEAR(large.size.height(), 349.0, 0.5);
    // The factor is a float widened to double. A plain 0.932 differs from it after about eight
    // digits, too much for EXPECT_DOUBLE_EQ, which allows only a few units in the last place.
    EXPECT_DOUBLE_EQ(large.verticalOffset, tall->verticalAlignEx * 48.0 * double(0.932f));

    // Exactly at the threshold the offset stays whole.
    EXPECT_DOUBLE_EQ(RenderedFormula::verticalOffsetFor(-1.0, 230.0), -48.0);
    // Just above the threshold, -1ex gives -48 * 0.932, about -44.74, in place of -48.
    EXPECT_DOUBLE_EQ(RenderedFormula::verticalOffsetFor(-1.0, 230.5), -48.0 * double(0.932f));
}

TEST(FormulaGeneratorTest, TheColourReachesOnlyThePartsThatNameNone)
{
    FormulaGenerator& generator = testGenerator();
    const std::optional<TypesetFormula> white = typesetNow(generator, QStringLiteral("\\int_0^1 x^2\\,dx = \\frac{1}{3}"), Qt::white);
    ASSERT_TRUE(white);
    EXPECT_TRUE(white->svg.contains("color=\"#FFFFFF\""));
    const InkCount whiteInk = countInk(drawnFormula(RenderedFormula::fromTypesetFormula(*white)), Qt::white);
    EXPECT_GT(whiteInk.matching, 200);
    // Not one clearly visible pixel may have another colour, so the fraction bar and the integral
    // sign must take the formula colour as the letters do.
    EXPECT_EQ(whiteInk.other, 0);

    const std::optional<TypesetFormula> red = typesetNow(generator, QStringLiteral("\\color{red}{y}"), Qt::white);
    ASSERT_TRUE(red);
    const InkCount redInk = countInk(drawnFormula(RenderedFormula::fromTypesetFormula(*red)), Qt::red);
    // The formula is asked for in white, but its one letter names red. A white pixel would land in
    // the other count, which has to be zero.
    EXPECT_GT(redInk.matching, 100);
    EXPECT_EQ(redInk.other, 0);
}

TEST(FormulaGeneratorTest, TexErrorsGiveMathJaxsErrorRenderingAndReturn)
{
    // Errors in the TeX come back as a formula showing the error, not as an empty result. The
    // second case defines a macro by itself; MathJax must give up on the expansion for the call to
    // return at all.
    FormulaGenerator& generator = testGenerator();
    const struct {
        QString tex;
        const char* marker;
        QColor ink;
    } cases[] = {
        // A message in the formula colour on a clear box.
        {QStringLiteral("x^{"), "data-mml-node=\"merror\"", Qt::blue},
        {QStringLiteral("\\def\\a{\\a}\\a"), "data-mml-node=\"merror\"", Qt::blue},
        // The macro's name, in the red MathJax gives it.
        {QStringLiteral("\\undefinedmacro"), "fill=\"red\"", Qt::red},
    };
    for (const auto& c : cases) {
        const std::optional<TypesetFormula> formula = typesetNow(generator, c.tex, Qt::blue);
        ASSERT_TRUE(formula) << c.tex.toStdString();
        EXPECT_TRUE(formula->svg.contains(c.marker)) << c.tex.toStdString();
        const InkCount ink = countInk(drawnFormula(RenderedFormula::fromTypesetFormula(*formula)), c.ink);
        EXPECT_GT(ink.matching, 50) << c.tex.toStdString();
        // A few stray pixels are allowed, fewer than a tenth of the matching ones: with 100
        // matching, at most 9 others.
        EXPECT_LT(ink.other, ink.matching / 10) << c.tex.toStdString();
    }
}

TEST(FormulaGeneratorTest, AFormulaOnWhichMathJaxThrowsEndsWithNothingSoonAndTheNextIsTypeset)
{
    // \toggle wants a browser's events, which the light DOM lacks: MathJax
    // throws a TypeError each time, and the conversion is tried again only
    // while the engine's bare TypeError may be the reason.
    CapturedLog log;
    FormulaGenerator& generator = testGenerator();
    EXPECT_FALSE(typesetNow(generator, QStringLiteral("\\toggle{a}{b}\\endtoggle")));
    const QStringList lines = log.lines();
    // Even if the conversion is tried several times, the failure is logged once. The TeX, from
    // \toggle to \endtoggle, is 7 + 3 + 3 + 10 = 23 characters long; the log gives this length.
    EXPECT_EQ(lines.filter(QStringLiteral("Formulas: typesetting a formula of 23 characters failed: TypeError")).size(), 1) << lines.join('\n').toStdString();
    // The job has to end by MathJax's exception, not by running into the time limit. The formula
    // after it then shows that the engine is still usable.
    EXPECT_FALSE(log.contains(QStringLiteral("interrupted")));
    EXPECT_TRUE(typesetNow(generator, QStringLiteral("x+1")));
}

TEST(FormulaGeneratorTest, JobsAreAnsweredInTheOrderTheyCame)
{
    FormulaGenerator& generator = testGenerator();
    std::vector<QString> answers;
    // The third text is one character over the limit. It stands between valid ones to show that a
    // refused job waits its turn and isn't answered ahead of the queue.
    const QStringList texts{QStringLiteral("\\sum_{i=1}^n i^2"), QStringLiteral("y"), QString(FormulaGenerator::maximumFormulaLength + 1, QLatin1Char('x')),
                            QStringLiteral("E = mc^2")};
    std::vector<bool> typeset;
    for (const QString& tex : texts)
        generator.generateFormula({tex, Qt::black}, [&answers, &typeset, tex](std::optional<TypesetFormula> formula) {
            answers.push_back(tex);
            typeset.push_back(formula.has_value());
        });
    ASSERT_TRUE(waitUntil([&] { return answers.size() == std::size_t(texts.size()); }, kFormulaWaitMs));
    EXPECT_EQ(answers, std::vector<QString>(texts.begin(), texts.end()));
    // The overlong formula is not typeset; the others are.
    EXPECT_EQ(typeset, (std::vector<bool>{true, true, false, true}));
}

TEST(FormulaGeneratorTest, AnEndlessJobIsInterruptedWhileTheMainThreadGoesOn)
{
    // A generator of its own keeps the short limit away from the one that the other tests share.
    FormulaGenerator generator(MathJaxTypesetter::bundledFolder(), std::chrono::milliseconds(300));
    EXPECT_EQ(generator.timeLimit(), std::chrono::milliseconds(300));
    ASSERT_TRUE(generator.waitUntilLoaded());
    bool endlessAnswered = false;
    // It starts with a value, so finding it empty later proves that the callback delivered
    // nothing, not merely that it never ran.
    std::optional<QString> endlessResult = QStringLiteral("unset");
    generator.evaluateJavaScript(QStringLiteral("for (;;) {}"), [&](std::optional<QString> result) {
        endlessResult = result;
        endlessAnswered = true;
    });
    bool queuedCallRan = false;
    bool ranBeforeTheJobEnded = false;
    // The timer is due at 20 ms and the job is stopped at 300 ms. It can fire in between only if
    // the script runs off the main thread; a blocked event loop would run it after the answer.
    QTimer::singleShot(20, [&] {
        queuedCallRan = true;
        ranBeforeTheJobEnded = !endlessAnswered;
    });
    ASSERT_TRUE(waitUntil([&] { return endlessAnswered; }, kFormulaWaitMs));
    EXPECT_FALSE(endlessResult);
    EXPECT_TRUE(queuedCallRan);
    EXPECT_TRUE(ranBeforeTheJobEnded);

    // The engine is enabled again for the next job.
    generator.setTimeLimit(FormulaGenerator::defaultTimeLimit);
    const std::optional<TypesetFormula> next = typesetNow(generator, QStringLiteral("x+1"));
    ASSERT_TRUE(next);
    EXPECT_GT(next->widthEx, 1.0);
}

TEST(FormulaGeneratorTest, TheEngineIsReleasedOnlyWithEveryJobAnsweredAndLoadsAgainForTheNext)
{
    FormulaGenerator generator;
    ASSERT_TRUE(generator.waitUntilLoaded());
    // Queued and unanswered: the engine stays, and the job is answered.
    bool answered = false;
    std::optional<TypesetFormula> first;
    generator.generateFormula({QStringLiteral("a^2"), Qt::black}, [&](std::optional<TypesetFormula> formula) {
        first = std::move(formula);
        answered = true;
    });
    // Refusing must not drop the job: the engine stays, and the wait below still gets its answer.
    EXPECT_FALSE(generator.releaseEngine());
    ASSERT_TRUE(waitUntil([&] { return answered; }, kFormulaWaitMs));
    EXPECT_TRUE(first);

    EXPECT_TRUE(generator.releaseEngine());
    // Releasing when nothing is loaded also succeeds, so a caller needn't keep track of the
    // engine's state.
    EXPECT_TRUE(generator.releaseEngine());
    // Nobody waits for loading here; the request itself brings the engine back. The equal SVG
    // below shows that a fresh engine carries on without a difference.
    const std::optional<TypesetFormula> again = typesetNow(generator, QStringLiteral("a^2"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->svg, first->svg);
}

TEST(FormulaGeneratorTest, WithoutMathJaxEveryJobEndsWithNothing)
{
    QTemporaryDir empty;
    FormulaGenerator generator(empty.path());
    // The folder holds no scripts, so loading fails. Two jobs follow, to show that a failed load
    // answers later requests too and not just the first.
    EXPECT_FALSE(generator.waitUntilLoaded());
    EXPECT_FALSE(typesetNow(generator, QStringLiteral("x")));
    EXPECT_FALSE(typesetNow(generator, QStringLiteral("y")));
}

TEST(RenderedFormulaTest, TheArchiveRoundTripsAndDamagedFilesGiveNothing)
{
    RenderedFormula formula;
    formula.size = QSizeF(62.1, 49.2);
    formula.verticalOffset = -1.2;
    formula.svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>");
    const QByteArray archive = formula.archive();
    // The archive opens with a mark of 10 bytes that ends in a format digit. The damaged copies
    // below rely on this length.
    EXPECT_TRUE(archive.startsWith("SMFORMULA1"));
    EXPECT_EQ(RenderedFormula::fromArchive(archive), formula);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formula_no-versioning_X.pdf"));
    ASSERT_TRUE(formula.writeToFile(path));
    EXPECT_EQ(RenderedFormula::readFromFile(path), formula);

    // Cuts are tried in the body and, below, 2 bytes after the mark, where hardly any of the
    // fields are left to read.
    EXPECT_FALSE(RenderedFormula::fromArchive(archive.left(archive.size() - 5)));
    EXPECT_FALSE(RenderedFormula::fromArchive(archive.left(12)));
    // Only the last digit of the mark changes and the rest stays intact, so it is the mark alone
    // that gets the archive refused.
    EXPECT_FALSE(RenderedFormula::fromArchive(QByteArray("SMFORMULA2") + archive.mid(10)));
    // An extra byte counts as damage too: the content has to end exactly where the archive does.
    EXPECT_FALSE(RenderedFormula::fromArchive(archive + "x"));
    EXPECT_FALSE(RenderedFormula::fromArchive(QByteArray()));
    EXPECT_FALSE(RenderedFormula::readFromFile(folder.filePath(QStringLiteral("missing.pdf"))));
}

} // namespace
} // namespace sm::test
