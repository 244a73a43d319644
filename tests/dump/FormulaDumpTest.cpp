// slidemill-dump formula: the arguments it takes, and the report and files
// it writes for one formula.
#include "FormulaDump.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sm::dump {
namespace {

// Options may stand before or after the TeX, as the first two calls show. Whatever is not an
// option is taken as the formula.
TEST(FormulaDumpTest, ArgumentsAreCheckedBeforeAnythingIsTypeset)
{
    QString error;
    const auto full = parseFormulaDumpArguments({QStringLiteral("x^2"), QStringLiteral("--color"), QStringLiteral("ff8000"),
                                                 QStringLiteral("--size"), QStringLiteral("48"), QStringLiteral("-o"),
                                                 QStringLiteral("out.png")},
                                                &error);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->tex, QStringLiteral("x^2"));
    // The colour is given as six hex digits without "#": ff, 80 and 00 are 255, 128 and 0.
    EXPECT_EQ(full->color, QColor(255, 128, 0));
    EXPECT_EQ(full->size, 48.0);
    EXPECT_EQ(full->output, QStringLiteral("out.png"));

    const auto defaults = parseFormulaDumpArguments({QStringLiteral("-o"), QStringLiteral("f.svg"), QStringLiteral("y")}, &error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->color, QColor(Qt::black));
    EXPECT_EQ(defaults->size, 100.0);

    // Each row breaks one rule. "red" is refused although QColor knows the name, a size of 0 is
    // refused, and so is a second formula.
    const QStringList rejected[] = {
        {QStringLiteral("x")},                                                  // no output
        {QStringLiteral("x"), QStringLiteral("-o"), QStringLiteral("out.jpg")}, // neither PNG nor SVG
        {QStringLiteral("-o"), QStringLiteral("out.png")},                      // no TeX
        {QStringLiteral("x"), QStringLiteral("--color"), QStringLiteral("red"), QStringLiteral("-o"), QStringLiteral("a.png")},
        {QStringLiteral("x"), QStringLiteral("--size"), QStringLiteral("0"), QStringLiteral("-o"), QStringLiteral("a.png")},
        {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("-o"), QStringLiteral("a.png")},
    };
    for (const QStringList& args : rejected)
        EXPECT_FALSE(parseFormulaDumpArguments(args, &error)) << args.join(QLatin1Char(' ')).toStdString();
}

// Typesets one letter and compares the report with fixed numbers, so a change in the font data or
// the scaling shows up here.
TEST(FormulaDumpTest, PrintsSizesOffsetAndTimeAndWritesTheFile)
{
    QTemporaryDir folder;
    FormulaDumpRequest request;
    request.tex = QStringLiteral("x");
    request.color = QColor(Qt::red);
    request.size = 48.0;
    request.output = folder.filePath(QStringLiteral("x.png"));
    QString error;
    const std::optional<QString> report = formulaDump(request, &error);
    ASSERT_TRUE(report) << error.toStdString();
    EXPECT_TRUE(report->contains(QStringLiteral("color: #FF0000\n"))) << report->toStdString();
    EXPECT_TRUE(report->contains(QStringLiteral("ex: 1.294 x 1.025, vertical-align -0.025\n"))) << report->toStdString();
    // The sizes follow from the line in ex: at 100 pt one ex comes out as 48 pt, so 1.294 x 48 =
    // 62.11, 1.025 x 48 = 49.20 and -0.025 x 48 = -1.20.
    EXPECT_TRUE(report->contains(QStringLiteral("at 100 pt: 62.11 x 49.20 pt, offset -1.20 pt\n"))) << report->toStdString();
    // At 48 pt one ex is 0.48 x 48 = 23.04 pt, which gives 29.81 x 23.62 and an offset of -0.58.
    EXPECT_TRUE(report->contains(QStringLiteral("at 48 pt: 29.81 x 23.62 pt, offset -0.58 pt\n"))) << report->toStdString();
    // Only the start of the line is checked, since the times differ from run to run.
    EXPECT_TRUE(report->contains(QStringLiteral("time: loading "))) << report->toStdString();
    const QImage image(request.output);
    // An image has whole pixels, so 29.81 x 23.62 becomes 30 x 24.
    EXPECT_EQ(image.size(), QSize(30, 24));

    // The same request is used again with only the file name changed: the ending decides between
    // PNG and SVG. The SVG file starts with its root element, with no XML declaration before it.
    request.output = folder.filePath(QStringLiteral("x.svg"));
    ASSERT_TRUE(formulaDump(request, &error)) << error.toStdString();
    QFile svg(request.output);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().startsWith("<svg"));
}

} // namespace
} // namespace sm::dump
