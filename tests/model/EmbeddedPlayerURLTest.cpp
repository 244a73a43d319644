// The address of the embedded player page: its query by the link's start
// time and the video's keywords, and links that name no valid video.

#include "model/EmbeddedPlayerURL.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

// The parameters found in every address, whatever the link and the flags. Their order counts,
// since the test compares whole addresses as text.
constexpr char fixedQuery[] = "rel=0&modestbranding=1&showinfo=0&showsearch=0&enablejsapi=1";

TEST(EmbeddedPlayerURLTest, QueryFollowsTheLinkAndTheKeywords)
{
    struct Case {
        const char* link;
        bool loop;
        bool autoplay;
        QString expected;
    };
    const QString base = QStringLiteral("https://www.youtube.com/embed/");
    // A time of 1m30s becomes start=90 (60 + 30) and #t=2m becomes 120, while a link without a
    // time still gets start=0. With loop set, playlist repeats the video's own id.
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=abc_-9", false, false,
         base + "abc_-9?" + fixedQuery + "&autoplay=0&start=0"},
        {"https://www.youtube.com/watch?v=abc&t=1m30s", false, true, base + "abc?" + fixedQuery + "&autoplay=1&start=90"},
        {"https://youtu.be/xyz#t=2m", true, false, base + "xyz?" + fixedQuery + "&autoplay=0&start=120&loop=1&playlist=xyz"},
        {"https://youtu.be/xyz?t=7", true, true, base + "xyz?" + fixedQuery + "&autoplay=1&start=7&loop=1&playlist=xyz"},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> url = embeddedPlayerURL(QUrl(QString::fromLatin1(c.link)), c.loop, c.autoplay);
        // ASSERT leaves the test here, as the next line dereferences the optional.
        ASSERT_TRUE(url) << c.link;
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), c.expected) << c.link;
    }
}

TEST(EmbeddedPlayerURLTest, LinksWithoutAValidIdGiveNoAddress)
{
    // Percent-decoded, the second and third ids read <script> and a/../b. The last link has a
    // well-formed id but another host.
    for (const char* link : {"https://www.youtube.com/watch", "https://www.youtube.com/watch?v=%3Cscript%3E",
                             "https://www.youtube.com/watch?v=a%2F..%2Fb", "https://example.com/watch?v=abc"})
        EXPECT_FALSE(embeddedPlayerURL(QUrl(QString::fromLatin1(link)), true, true)) << link;
}

TEST(EmbeddedPlayerURLTest, TestsMayServeThePageThemselves)
{
    setEmbeddedPlayerOriginForTesting(QUrl(QStringLiteral("http://127.0.0.1:8123")));
    const std::optional<QUrl> local = embeddedPlayerURL(QUrl(QStringLiteral("https://youtu.be/abc")), false, false);
    // The origin outlives this test, so it is reset before the ASSERT, which could return early
    // and leave later tests with the local address.
    setEmbeddedPlayerOriginForTesting(QUrl());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->toString(QUrl::RemoveQuery), QStringLiteral("http://127.0.0.1:8123/embed/abc"));
    // Setting an empty QUrl has brought the default origin back.
    EXPECT_EQ(embeddedPlayerOrigin(), QUrl(QStringLiteral("https://www.youtube.com")));
}

} // namespace
} // namespace sm::test
