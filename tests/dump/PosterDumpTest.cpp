// slidemill-dump poster: the arguments it takes, and the report and poster
// it writes for a movie.
#include "PosterDump.h"

#include "common/MovieClips.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sm::dump {
namespace {

// Argument parsing is checked on bare lists of names, which need not exist on disk; the movie test
// then skips the parser and hands a filled request straight to posterDump, which returns its
// report and writes the PNG. Both calls return an optional and take an error string by pointer,
// and a failed posterDump must leave its reason there.
TEST(PosterDumpTest, ArgumentsNameOneMovieAndAPngOutput)
{
    QString error;
    const auto request = parsePosterDumpArguments({QStringLiteral("clip.webm"), QStringLiteral("-o"), QStringLiteral("out.png")}, &error);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->movie, QStringLiteral("clip.webm"));
    EXPECT_EQ(request->output, QStringLiteral("out.png"));
    const QStringList rejected[] = {
        {QStringLiteral("clip.webm")},                                                  // no output
        {QStringLiteral("clip.webm"), QStringLiteral("-o"), QStringLiteral("out.jpg")}, // no PNG
        {QStringLiteral("-o"), QStringLiteral("out.png")},                              // no movie
        {QStringLiteral("a.webm"), QStringLiteral("b.webm"), QStringLiteral("-o"), QStringLiteral("out.png")},
    };
    for (const QStringList& args : rejected)
        EXPECT_FALSE(parsePosterDumpArguments(args, &error)) << args.join(QLatin1Char(' ')).toStdString();
}

TEST(PosterDumpTest, PrintsTheNaturalSizeAndTimeAndWritesThePoster)
{
    // Nothing below can be judged without the shared clip, so the test stops here and prints the
    // clips' own error.
    ASSERT_TRUE(test::movieClips().isValid()) << test::movieClips().error.toStdString();
    QTemporaryDir folder;
    QString error;
    const QString output = folder.filePath(QStringLiteral("poster.png"));
    const auto report = posterDump({test::movieClips().clip, output}, &error);
    ASSERT_TRUE(report) << error.toStdString();
    EXPECT_TRUE(report->contains(QStringLiteral("natural size: 320 x 240"))) << report->toStdString();
    // The time differs from run to run, so just the words after the number are compared.
    EXPECT_TRUE(report->contains(QStringLiteral(" ms to the first frame"))) << report->toStdString();
    EXPECT_EQ(QImage(output).size(), QSize(320, 240));

    // Text named like a movie makes no poster.
    const QString notes = folder.filePath(QStringLiteral("notes.webm"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("No movie, only words.\n");
    // Closing flushes the text, so that posterDump meets a file with content and not an empty one.
    text.close();
    EXPECT_FALSE(posterDump({notes, folder.filePath(QStringLiteral("none.png"))}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no poster"))) << error.toStdString();
}

} // namespace
} // namespace sm::dump
