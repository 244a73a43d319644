/*
 * Checks how media elements are read from a path and an alternative text, how video links are
 * parsed, and how a video player works with its view. Media checks build elements through the
 * SlideElement factories and compare the answers with tables of expected values. Link checks call
 * the URLYouTube functions directly, while player checks use a fake view that records the calls it
 * receives. The last check builds elements on several threads and then looks at where their
 * players live, so it needs a running QCoreApplication.
 */
#include "model/AssetProvider.h"
#include "model/SlideElementKinds.h"
#include "model/SlideElementMedia.h"
#include "model/URLYouTube.h"
#include "model/VideoPlayer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

using namespace sm;

namespace {
// The cast is unchecked, which is fine here because the factory makes a media element for images.
// The default path suits tests in which only the alternative text matters.
std::shared_ptr<const SlideElementMedia> image(const QString& alt, const QString& path = QStringLiteral("/talk/a.png"))
{
    return std::static_pointer_cast<const SlideElementMedia>(SlideElement::imageWithPath(path, alt));
}
} // namespace

TEST(MediaElement, AlternativeTextPlacesAndFillsTheImage)
{
    // The expected numbers are the raw values the element returns, so a renumbering of alignment
    // or fill mode shows up here.
    struct Row {
        const char* alt;
        SlideElementLayout layout;
        std::uint64_t alignment;
        std::int64_t fillMode;
        double relativeSize;
    };
    // Words combine instead of the first one winning. "left" alone gives the left layout with
    // alignment 0, but with "inline" added the layout is foreground and "left" only turns the
    // alignment into 4. "inline fit 50%" takes fill mode 3 and relative size 0.5, while "center
    // fit" stays in the background with alignment 0 and fill mode 2. The empty text shows the
    // defaults: background, 5, 1 and 1.0.
    const Row rows[] = {
        {"", SlideElementLayoutBackground, 5, 1, 1.0},
        {"left", SlideElementLayoutLeft, 0, 1, 1.0},
        {"right", SlideElementLayoutRight, 0, 1, 1.0},
        {"left inline", SlideElementLayoutForeground, 4, 2, 1.0},
        {"inline fit 50%", SlideElementLayoutForeground, 5, 3, 0.5},
        {"overlay", SlideElementLayoutOverlay, 5, 1, 1.0},
        {"center fit", SlideElementLayoutBackground, 0, 2, 1.0},
    };
    for (const auto& row : rows) {
        // Puts the alternative text into a failure message, since the expectations below are the
        // same lines for each row.
        SCOPED_TRACE(row.alt);
        const auto m = image(QString::fromLatin1(row.alt));
        EXPECT_EQ(m->layout(), row.layout);
        EXPECT_EQ(m->alignment(), row.alignment);
        EXPECT_EQ(m->fillMode(), row.fillMode);
        EXPECT_DOUBLE_EQ(m->relativeSize(), row.relativeSize);
        // Neither the layout words nor the percentage touch the scaling: "inline fit 50%" changes
        // the relative size and still reports the default scaling.
        EXPECT_EQ(m->scaling(), SlideElementScalingDefault);
        EXPECT_TRUE(m->isMediaElement());
    }
}

// The number of children matters as well as the first one. A single "left" keeps the left layout,
// but two of them turn the group into a background. The scaling goes with the resulting layout:
// none for the background group, the media group scaling for the foreground one.
TEST(MediaElement, GroupTakesItsLayoutFromItsFirstChild)
{
    // Builds a group from alternative texts alone; the children share the default path, so
    // differences between groups come from the words and their order.
    const auto group = [](std::initializer_list<const char*> alts) {
        SlideElements children;
        for (const char* alt : alts)
            children.push_back(image(QString::fromLatin1(alt)));
        return SlideElement::mediaGroupWithChildren(children);
    };
    EXPECT_EQ(group({"left", "left"})->layout(), SlideElementLayoutBackground);
    EXPECT_EQ(group({"left", "left"})->scaling(), SlideElementScalingNone);
    EXPECT_EQ(group({"left"})->layout(), SlideElementLayoutLeft);
    EXPECT_EQ(group({"inline", "left"})->layout(), SlideElementLayoutForeground);
    EXPECT_EQ(group({"inline", "left"})->scaling(), SlideElementScalingMediaGroup);
    EXPECT_EQ(group({"overlay"})->layout(), SlideElementLayoutOverlay);
}

TEST(MediaElement, RemovingLeftAndRightKeepsTheOtherWords)
{
    // Only the word itself is cut out, so the comma and space after "right" stay in the remaining
    // text. The layout is then read from what is left and falls back to background, while the
    // filter word still counts.
    const auto m = image("right, filtered");
    const auto plain = std::static_pointer_cast<const SlideElementMedia>(m->elementByRemovingLeftAndRightAttributes());
    EXPECT_EQ(plain->metaContent(), QStringLiteral(", filtered"));
    EXPECT_EQ(plain->layout(), SlideElementLayoutBackground);
    EXPECT_TRUE(plain->forceFilter());
    // Path and type carry over to the new element; the removal concerns only the alternative text.
    EXPECT_EQ(plain->content(), m->content());
    EXPECT_EQ(plain->type(), m->type());
}

// The rows fix the order of the tests. A movie extension wins over the host, so clip.mov on
// youtube.com is a movie. The host in turn wins over an image extension, so picture.png on
// youtu.be is an online video. What matches neither, the empty path included, is an image.
TEST(MediaElement, KindFollowsThePath)
{
    struct Row {
        const char* path;
        SlideElementType type;
    };
    const Row rows[] = {
        {"/talk/photo.jpg", SlideElementTypeImage},
        {"/talk/clip.mp4", SlideElementTypeMovie},
        {"https://www.youtube.com/clip.mov", SlideElementTypeMovie},
        {"https://www.youtube.com/watch?v=abc", SlideElementTypeYouTube},
        {"https://youtu.be/picture.png", SlideElementTypeYouTube},
        {"https://example.org/photo.png", SlideElementTypeImage},
        {"", SlideElementTypeImage},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(SlideElement::mediaElementForPath(QString::fromLatin1(row.path), QString())->type(), row.type);
    }
}

TEST(MediaElement, URLReadsPathsAsFiles)
{
    // A plain path goes through the local file rules, which keep the space in the name, whereas a
    // path with a scheme is parsed as a URL. An empty path gives no URL at all, not an empty one.
    EXPECT_EQ(image("", "/talk/my photo.png")->URL(), QUrl::fromLocalFile("/talk/my photo.png"));
    EXPECT_EQ(image("", "https://example.org/a.png")->URL(), QUrl("https://example.org/a.png"));
    EXPECT_FALSE(image("", "")->URL());
}

TEST(VideoLinks, IdAndStartTimeOfEachAcceptedForm)
{
    // The link test and the id are separate answers: a link can belong to the video site and still
    // have no id. No id is nullopt, as distinct from an empty string.
    struct Row {
        const char* url;
        bool isVideoLink;
        std::optional<QString> id;
        long long start;
    };
    // The start time may come from the t parameter or from the fragment, and the order of the
    // parameters does not matter. "1m5s" is 60 + 5 = 65 seconds and "1h2m3s" is 3600 + 120 + 3 =
    // 3723. An id with characters such as a quote, a slash or dots is refused whole, not
    // shortened. The host must match as a whole: youtube.com.example.org only begins like the real
    // one.
    const Row rows[] = {
        {"https://www.youtube.com/watch?v=abc&t=1m5s", true, "abc", 65},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ", true, "dQw4w9WgXcQ", 0},
        {"https://m.youtube.com/watch?t=90&v=a-b_c", true, "a-b_c", 90},
        {"https://youtu.be/abc", true, "abc", 0},
        {"https://youtu.be/abc#1h2m3s", true, "abc", 3723},
        {"https://youtu.be/abc?t=2M", true, "abc", 120},
        // Near misses.
        {"https://www.youtube.com/watch", true, std::nullopt, 0},
        {"https://www.youtube.com/watch?v=", true, std::nullopt, 0},
        {"https://www.youtube.com/watch?v=a%22onload%3D", true, std::nullopt, 0},
        {"https://www.youtube.com/watch?v=ab/../c", true, std::nullopt, 0},
        {"https://youtu.be/", true, std::nullopt, 0},
        {"https://www.youtu.be/abc", true, std::nullopt, 0},
        {"https://youtube.com.example.org/watch?v=abc", false, std::nullopt, 0},
        {"https://vimeo.com/123", false, std::nullopt, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        const QUrl url(QString::fromLatin1(row.url));
        EXPECT_EQ(URLYouTube::brk_isYouTubeURL(url), row.isVideoLink);
        EXPECT_EQ(URLYouTube::brk_youTubeVideoId(url), row.id);
        // A link without a start time answers 0, the same as one that starts at the beginning.
        EXPECT_EQ(URLYouTube::brk_youTubeStartTime(url), row.start);
    }
}

TEST(VideoLinks, StartTimeStrings)
{
    struct Row {
        std::optional<QString> text;
        long long seconds;
    };
    // A bare number counts as seconds, units may be in upper case, and surrounding white space is
    // ignored. One bad character spoils the whole string, so "45x" gives 0 and not 45. A unit
    // without a number, as in "s", gives 0 too.
    const Row rows[] = {
        {std::nullopt, 0}, {"90", 90}, {"1m30s", 90}, {"1h2m3s", 3723}, {"2M", 120},
        {" \t45s ", 45},   {"45x", 0}, {"", 0},       {"s", 0},         {"1h", 3600},
    };
    for (const auto& row : rows) {
        // A missing text has no string to print, so the trace uses a placeholder for it.
        SCOPED_TRACE(row.text.value_or("(none)").toStdString());
        EXPECT_EQ(URLYouTube::brk_secondsForStartTimeString(row.text), row.seconds);
    }
}

namespace {
// Has no URL for any item, but reports an asset as missing only when asked about the source format
// and nothing else. The warnings below therefore also depend on the elements asking with exactly
// that list.
class MissingEverything : public AssetProvider {
public:
    std::optional<QUrl> URLForItemAtURL(const QUrl&, AssetFormat) const override { return std::nullopt; }
    bool assetMissingForItemAtURL(const QUrl&, const std::vector<AssetFormat>& formats) const override
    {
        return formats == std::vector<AssetFormat>{AssetFormat::Source};
    }
};
} // namespace

TEST(MediaElement, WarningsNameWhatIsMissing)
{
    const MissingEverything provider;
    EXPECT_EQ(SlideElement::imageWithPath("/nope.png", QString())->warningsWithAssetProvider(&provider),
              QStringList("Couldn't find image"));
    EXPECT_EQ(SlideElement::movieWithPath("/nope.mp4", QString())->warningsWithAssetProvider(&provider),
              QStringList("Couldn't find movie"));
    // For an online video the warning is about the address: without an id it is invalid, and with
    // one there is no warning, even from this provider.
    EXPECT_EQ(SlideElement::youTubeWithPath("https://www.youtube.com/watch", QString())->warningsWithAssetProvider(&provider),
              QStringList("Invalid YouTube URL"));
    EXPECT_TRUE(SlideElement::youTubeWithPath("https://youtu.be/abc", QString())->warningsWithAssetProvider(&provider).isEmpty());
    // Gathered through the tree.
    const auto paragraph = SlideElement::paragraphWithChildren(
        {SlideElement::imageWithPath("/a.png", QString()), SlideElement::textWithString("x"), SlideElement::imageWithPath("/b.png", QString())});
    // Both images give the same sentence, and the two are kept apart instead of merged. The text
    // between them adds nothing.
    EXPECT_EQ(paragraph->warningsWithAssetProvider(&provider).size(), 2);
}

TEST(MediaElement, OnlineVideoAddressesCarryTheId)
{
    // The alternative text "autoplay loop" sets the two player flags checked below; muted stays
    // off because its word is absent.
    const auto video = std::static_pointer_cast<const SlideElementYouTube>(
        SlideElement::youTubeWithPath("https://www.youtube.com/watch?v=abc", QStringLiteral("autoplay loop")));
    EXPECT_EQ(video->posterImageURL(), QUrl("https://img.youtube.com/vi/abc/hqdefault.jpg"));
    // The video address is itself a parameter of this URL, so its colon and equals sign must stay
    // percent-encoded. Comparing the fully encoded string makes that visible, since a decoded form
    // would hide the difference.
    EXPECT_EQ(video->metaInformationURL()->toString(QUrl::FullyEncoded),
              "https://www.youtube.com/oembed?url=http%3A//www.youtube.com/watch?v%3Dabc&format=json");
    EXPECT_TRUE(video->player()->autoplay());
    EXPECT_TRUE(video->player()->loop());
    EXPECT_FALSE(video->player()->muted());
    ASSERT_EQ(video->players().size(), 1u);
    // The encoded id decodes to text with angle brackets, which no id may contain. Without an id
    // no address is built from it, and the element also lists no assets to fetch.
    const auto bad = std::static_pointer_cast<const SlideElementYouTube>(
        SlideElement::youTubeWithPath("https://www.youtube.com/watch?v=%3Cscript%3E", QString()));
    EXPECT_FALSE(bad->posterImageURL());
    EXPECT_FALSE(bad->metaInformationURL());
    EXPECT_TRUE(bad->assetInfosWithContext(nullptr).empty());
}

TEST(MediaElement, SizeFromVideoMetadata)
{
    // The folder and the files in it are deleted when this object goes out of scope, so it must
    // outlive the reads below.
    QTemporaryDir dir;
    // The file is closed when the lambda returns, which flushes the data before the caller reads
    // it through the returned URL.
    const auto write = [&](const char* name, const QByteArray& data) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return QUrl::fromLocalFile(f.fileName());
    };
    // Valid JSON without a height gives 480 by 0, as the absent number reads as zero. Text that is
    // not JSON and a file that does not exist give a default QSize instead, which is -1 by -1 and
    // so counts as invalid.
    EXPECT_EQ(SlideElementYouTube::sizeFromMetaDataAtURL(write("a.json", R"({"width": 480, "height": 270})")), QSize(480, 270));
    EXPECT_EQ(SlideElementYouTube::sizeFromMetaDataAtURL(write("b.json", R"({"width": 480})")), QSize(480, 0));
    EXPECT_EQ(SlideElementYouTube::sizeFromMetaDataAtURL(write("c.json", "not json")), QSize());
    EXPECT_EQ(SlideElementYouTube::sizeFromMetaDataAtURL(QUrl::fromLocalFile(dir.filePath("missing"))), QSize());
}

namespace {
// Stands in for the view of a player and logs the calls in order. The end flag is set by the test
// and cleared by a rewind, much as a real view would leave the end.
class FakeView : public QObject, public VideoPlayerDelegate {
public:
    bool atEnd = false;
    QStringList calls;
    void play() override { calls << "play"; }
    void pause() override { calls << "pause"; }
    void goToStart() override
    {
        calls << "goToStart";
        atEnd = false;
    }
    bool isAtEnd() const override { return atEnd; }
};
} // namespace

TEST(VideoPlayer, WithoutAViewOnlyThePlayStateChanges)
{
    // The last flag is the autoplay one: here it is false and autoplayIfNeeded leaves the player
    // paused, while the next test passes true and playback starts.
    const auto player = VideoPlayer::create(QUrl("file:///a.mp4"), false, false, false);
    // With no view to ask, the player answers that it is at the end.
    EXPECT_TRUE(player->isAtEnd());
    player->play();
    EXPECT_TRUE(player->isPlaying());
    player->toggle();
    EXPECT_FALSE(player->isPlaying());
    player->autoplayIfNeeded();
    EXPECT_FALSE(player->isPlaying());
}

TEST(VideoPlayer, DrivesItsViewAndRewindsFromTheEnd)
{
    const auto player = VideoPlayer::create(QUrl("file:///a.mp4"), false, false, true);
    int changes = 0;
    // Counts the signals, so that a state change announced twice or not at all is noticed.
    QObject::connect(player.get(), &VideoPlayer::isPlayingChanged, [&] { ++changes; });
    {
        // The inner scope destroys the view before the player, which the checks after it rely on.
        FakeView view;
        player->setDelegate(&view);
        // Set before playback starts, because the player looks at the end state when it is told to
        // play and rewinds first. The log must therefore read goToStart, then play.
        view.atEnd = true;
        player->autoplayIfNeeded();
        EXPECT_EQ(view.calls, QStringList({"goToStart", "play"}));
        player->toggle();
        EXPECT_EQ(view.calls.last(), "pause");
        // One change for the start and one for the pause; the rewind is not a change of its own.
        EXPECT_EQ(changes, 2);
    }
    // The view is gone: the player holds it weakly.
    EXPECT_EQ(player->delegate(), nullptr);
    // Losing the view brings back the answer of a player that never had one.
    EXPECT_TRUE(player->isAtEnd());
}

TEST(MediaElement, MadeOnReadingThreadsWithPlayersOnTheMainThread)
{
    // The document is read off the main thread, several documents at once:
    // folder access is started there, and each player still lives on the
    // main thread, where its views use it.
    std::vector<std::thread> readers;
    // One list per thread, so the threads never write to the same vector and need no lock.
    std::vector<SlideElementPtr> made[4];
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&made, t] {
            for (int i = 0; i < 100; ++i) {
                made[t].push_back(SlideElement::imageWithPath(QStringLiteral("/talk/%1-%2.png").arg(t).arg(i), QString()));
                made[t].push_back(SlideElement::movieWithPath(QStringLiteral("/talk/%1-%2.mp4").arg(t).arg(i), QString()));
            }
        });
    // The lists may be read only after the joins; before that a thread could still be growing its
    // own.
    for (auto& r : readers)
        r.join();
    for (const auto& list : made)
        for (const auto& e : list)
            for (const auto& player : e->players())
                EXPECT_EQ(player->thread(), QCoreApplication::instance()->thread());
}
