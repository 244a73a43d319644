// slidemill-dump video-url: the arguments it takes and what it prints.

#include "VideoURLDump.h"

#include <gtest/gtest.h>

namespace sm::dump {
namespace {

TEST(VideoURLDumpTest, ArgumentsNameOneLinkAndTheKeywords)
{
    QString error;
    const auto request = parseVideoURLDumpArguments({QStringLiteral("--loop"), QStringLiteral("https://youtu.be/abc")}, &error);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->link, QStringLiteral("https://youtu.be/abc"));
    EXPECT_TRUE(request->loop);
    EXPECT_FALSE(request->autoplay);
    // Four refused lists: no link at all, a keyword without a link, two links, and a link followed
    // by a keyword that is not known.
    for (const QStringList& args : {QStringList{}, QStringList{"--loop"}, QStringList{"a", "b"}, QStringList{"a", "--mute"}})
        EXPECT_FALSE(parseVideoURLDumpArguments(args, &error)) << args.join(QLatin1Char(' ')).toStdString();
}

TEST(VideoURLDumpTest, PrintsIdStartAndPlayerPage)
{
    QString error;
    // The time 1m30s is 60 + 30 = 90 seconds, and it has to show up twice, in the start line and
    // as start=90 in the player address. Looping also adds playlist=abc, since the YouTube player
    // repeats a single video when the playlist names it.
    const auto report = videoURLDump({QStringLiteral("https://www.youtube.com/watch?v=abc&t=1m30s"), true, true}, &error);
    ASSERT_TRUE(report) << error.toStdString();
    EXPECT_EQ(*report, QStringLiteral("id: abc\nstart: 90 s\nplayer: https://www.youtube.com/embed/abc?rel=0&modestbranding=1"
                                      "&showinfo=0&showsearch=0&enablejsapi=1&autoplay=1&start=90&loop=1&playlist=abc\n"));
    // %3Cx%3E decodes to <x>, which is not accepted as an id. The message quotes the link still
    // encoded, as it was given.
    EXPECT_FALSE(videoURLDump({QStringLiteral("https://www.youtube.com/watch?v=%3Cx%3E"), false, false}, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid YouTube URL: https://www.youtube.com/watch?v=%3Cx%3E"));
}

} // namespace
} // namespace sm::dump
