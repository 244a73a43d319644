/*
 * Checks how a Presentation keeps its deck, theme, aspect ratio and thumbnails in step with a
 * Markdown file and the extended attributes stored on that file. Most tests write text to a
 * temporary folder, create a presentation from it, then apply a changed deck together with its
 * diff and look at the object, the attributes and the signals. Creating a presentation and handing
 * it a deck are separate steps with different effects: a theme line, for one, is recorded only at
 * the hand-off. Thumbnails are rendered asynchronously, so those tests wait for callbacks before
 * they compare anything.
 */
#include "document/Presentation.h"

#include "DocumentTestSupport.h"

#include "foundation/PresentationFileAttributes.h"
#include "foundation/Services.h"
#include "themes/ThemeManager.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

using namespace sm;
using namespace sm::test;
namespace A = sm::SlidemillAttributes;

namespace {

// The name in the form the file system lists it, so that it can be compared with the folder's
// attributeNames().
const QString Identifier = A::fileSystemName(A::IdentifierName);
const QString ThemeAttribute = A::fileSystemName(A::ThemeName);
const QString SchemeAttribute = A::fileSystemName(A::ColorSchemeName);
const QString AspectAttribute = A::fileSystemName(A::AspectRatioName);

// Records the slides whose pictures were rendered again, while it exists.
class UpdateRecorder : public QObject {
public:
    void follow(Presentation& presentation)
    {
        // The recorder is passed as the context object, so Qt drops the connection when the
        // recorder is destroyed and the lambda can't run on a dead object.
        connect(&presentation, &Presentation::slideThumbnailChanged, this, [this](std::size_t index) { indexes.push_back(index); });
    }
    std::vector<std::size_t> indexes;
};

// Works on a real file because the attributes live in the file system. The tests that touch no
// file use plain TEST instead and so run even where this fixture skips.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a file system without such
        // attributes gives no false failures.
        if (!folder.supportsAttributes())
            GTEST_SKIP() << "the temporary folder keeps no user extended attributes";
    }
    // The file has to exist before the presentation is created, since creation already stores an
    // identifier on it.
    std::shared_ptr<Presentation> open(const QByteArray& text)
    {
        folder.write(text);
        return Presentation::presentationWithSlideDeck(deckFromText(QString::fromUtf8(text), folder.url()), folder.url());
    }
    // What the document's hand-off does: the new deck with its diff.
    void apply(Presentation& presentation, const QByteArray& text)
    {
        const SlideDeckPtr deck = deckFromText(QString::fromUtf8(text), folder.url());
        presentation.updateForSlideDeck(deck, SlideDeckDiffer::diffBetweenFirstSlideDeck(presentation.slideDeck().get(), *deck));
    }
    void renderEveryThumbnail(Presentation& presentation)
    {
        // The images arrive through callbacks, possibly after the loop has ended, so completions
        // are counted and awaited until there is one for each slide.
        std::size_t done = 0;
        for (std::size_t i = 0; i < presentation.numberOfSlides(); ++i)
            presentation.thumbnailForSlideAtIndex(i, [&](const Image&) { ++done; });
        ASSERT_TRUE(waitUntil([&] { return done == presentation.numberOfSlides(); }));
    }

    PresentationFolder folder;
};

TEST_F(PresentationTest, FreshFileWithoutThemeLineGetsOnlyAnIdentifier)
{
    const auto presentation = open("# One\n\n---\n\n# Two\n");
    // Compares the complete list: a theme, scheme or aspect ratio written along with the
    // identifier would fail here.
    EXPECT_EQ(folder.attributeNames(), QStringList{Identifier});
    const std::optional<QString> identifier = A::slidemillIdentifier(folder.url());
    ASSERT_TRUE(identifier);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(*identifier)
                    .hasMatch())
        << identifier->toStdString();
    // The registry's first theme in its first scheme, not recorded.
    const Theme::Ptr first = Services::current().themeManager().themeWithDescriptor(std::nullopt);
    EXPECT_EQ(presentation->theme()->identifier(), first->identifier());

    // A second presentation of the same file keeps the identifier.
    const auto again = Presentation::presentationWithSlideDeck(presentation->slideDeck(), folder.url());
    // The identifier is made once and then read back; a new one for each presentation would break
    // whatever is keyed to the file.
    EXPECT_EQ(A::slidemillIdentifier(folder.url()), identifier);
}

TEST_F(PresentationTest, StoredAspectRatioSetsTheSizesAndChangesAreObservable)
{
    folder.write("# One\n");
    // Stored values are 1 for 4:3 and 0 for 16:9. This one must be written before the presentation
    // is created, which is when it is read.
    A::setSlidemillAspectRatio(folder.url(), 1);
    const auto presentation = Presentation::presentationWithSlideDeck(deckFromText("# One\n", folder.url()), folder.url());
    EXPECT_EQ(presentation->referenceSize(), QSizeF(1024, 768));
    // The width is fixed at 290 and the height is rounded: 290 × 768 / 1024 = 217.5 gives 218, and
    // for 16:9 below, 290 × 720 / 1280 = 163.125 gives 163.
    EXPECT_EQ(presentation->thumbnailSize(), QSizeF(290, 218));

    int referenceSizeChanges = 0;
    QObject::connect(presentation.get(), &Presentation::referenceSizeChanged, [&] { ++referenceSizeChanges; });
    // Setting the ratio already in use must not emit, or listeners would lay out again for
    // nothing.
    presentation->setAspectRatio(AspectRatio::Ratio4x3);
    EXPECT_EQ(referenceSizeChanges, 0);
    presentation->setAspectRatio(AspectRatio::Ratio16x9);
    EXPECT_EQ(referenceSizeChanges, 1);
    EXPECT_EQ(presentation->referenceSize(), QSizeF(1280, 720));
    EXPECT_EQ(presentation->thumbnailSize(), QSizeF(290, 163));
    EXPECT_EQ(A::slidemillAspectRatio(folder.url()), 0);

    // A hand-edited value is kept and sizes like 16:9.
    presentation->setAspectRatio(AspectRatio(7));
    EXPECT_EQ(presentation->aspectRatioValue(), 7);
    EXPECT_EQ(presentation->referenceSize(), QSizeF(1280, 720));
}

TEST_F(PresentationTest, ThemeLineSwitchesAndRecordsTheThemeOnTheFirstHandOff)
{
    const QByteArray text = "theme: Simple, 2\n\n# One\n";
    const auto presentation = open(text);
    // Creation takes the theme from the deck but writes nothing.
    EXPECT_EQ(presentation->theme()->identifier(), QStringLiteral("simple"));
    EXPECT_FALSE(A::slidemillTheme(folder.url()));

    const SlideDeckPtr deck = presentation->slideDeck();
    // With no first deck the theme counts as changed, although the presentation already shows it.
    // That is what gets the theme written to the file on the first hand-off.
    const SlideDeckDiff first = SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *deck);
    ASSERT_TRUE(first.defaultThemeChanged());
    presentation->updateForSlideDeck(deck, first);
    EXPECT_EQ(A::slidemillTheme(folder.url()), QStringLiteral("simple"));
    EXPECT_EQ(A::slidemillVariant(folder.url()), presentation->theme()->variant()->identifier());

    // Removing the line goes back to the first registered theme, recorded.
    apply(*presentation, "# One\n");
    // A lookup without a descriptor gives the registry's first theme, the same fallback a fresh
    // file gets; here, unlike there, it is recorded.
    const Theme::Ptr registryFirst = Services::current().themeManager().themeWithDescriptor(std::nullopt);
    EXPECT_EQ(presentation->theme()->identifier(), registryFirst->identifier());
    EXPECT_EQ(A::slidemillTheme(folder.url()), registryFirst->identifier());
}

TEST_F(PresentationTest, AttributesDroppedByASaveAreWrittenBack)
{
    const auto presentation = open("# One\n");
    presentation->setAspectRatio(AspectRatio::Ratio4x3);
    const Theme::Ptr simple = Services::current().themeManager().themeWithDescriptor(ThemeDescriptor(QStringLiteral("simple"), std::nullopt));
    presentation->setTheme(simple);
    // Taken after both setters, so the list holds the identifier as well as the theme and ratio
    // attributes.
    const QStringList recorded = folder.attributeNames();
    const std::optional<QString> identifier = A::slidemillIdentifier(folder.url());

    // An editor's save: a new file renamed over the old one.
    folder.write("# One, edited\n", QStringLiteral("talk.md.new"));
    // The rename puts a different file under the old name, and the attributes disappear with the
    // file they were attached to. The check after it makes sure the test really starts from none.
    ASSERT_TRUE(std::rename(folder.path(QStringLiteral("talk.md.new")).toLocal8Bit(), folder.path().toLocal8Bit()) == 0);
    ASSERT_TRUE(folder.attributeNames().isEmpty());

    // The presentation still has the values in memory and writes them to the new file during the
    // update. The identifier must be the old one, not a fresh one.
    apply(*presentation, "# One, edited\n");
    EXPECT_EQ(folder.attributeNames(), recorded);
    EXPECT_EQ(A::slidemillIdentifier(folder.url()), identifier);
    EXPECT_EQ(A::slidemillTheme(folder.url()), QStringLiteral("simple"));
    EXPECT_EQ(A::slidemillAspectRatio(folder.url()), 1);
}

TEST_F(PresentationTest, SlidesChangedCarriesTheDiffAfterTheDeckIsStored)
{
    const auto presentation = open("# One\n\n---\n\n# Two\n");
    std::optional<std::vector<std::size_t>> inserted;
    std::size_t slidesWhenPosted = 0;
    QObject::connect(presentation.get(), &Presentation::slidesChanged, [&](const SlideDeckDiffPtr& diff) {
        // Both values are captured inside the slot, because only there can one see whether the new
        // deck was already in place when the signal went out.
        inserted = diff->insertedIndexes();
        slidesWhenPosted = presentation->numberOfSlides();
    });
    apply(*presentation, "# One\n\n---\n\n# Three\n\n---\n\n# Two\n");
    ASSERT_TRUE(inserted);
    // Only "Three" is new, at index 1 of the new deck. "Two" merely moves from 1 to 2 and isn't
    // reported as inserted.
    EXPECT_EQ(*inserted, std::vector<std::size_t>{1});
    EXPECT_EQ(slidesWhenPosted, 3u);
}

TEST(KeptSlide, FollowsInsertionsThenWalksDownPastDeletions)
{
    struct Case {
        std::size_t index;
        std::vector<std::size_t> inserted, deleted;
        std::size_t expected;
    };
    // Insertions are looked at first: with 7 and 3 inserted the result is 3, whatever the old
    // index. Without any, the index steps down while it is in the deleted list, so 5 goes to 4 and
    // then 3, and it stops at 0 even if 0 was deleted.
    const Case cases[] = {
        {5, {7, 3}, {}, 3}, // the first new or changed slide, wherever it is
        {5, {}, {5, 4}, 3}, // the nearest kept slide below
        {1, {}, {1, 0}, 0}, // 0 at the bottom, deleted or not
        {9, {}, {}, 9},     // not clamped to the new deck
        {4, {}, {2}, 4},    // deletions below do not move it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Presentation::indexOfSlideToPresentForIndex(c.index, c.inserted, c.deleted), c.expected) << c.index;
}

TEST(DroppedFiles, BecomeImageLinesRelativeToThePresentation)
{
    const auto presentation = Presentation::presentationWithSlideDeck(
        deckFromText("# One\n"), QUrl::fromLocalFile(QStringLiteral("/Users/a/talk/talk.md")));
    // A file below the presentation's folder is written relative to it, one elsewhere keeps its
    // absolute path, and a web address stays whole. Parentheses are escaped because a bare closing
    // one could end the Markdown target early. The lines are joined without a trailing line break.
    EXPECT_EQ(presentation->markdownForImageURLs({QUrl::fromLocalFile(QStringLiteral("/Users/a/talk/img/a (1).png")),
                                                  QUrl::fromLocalFile(QStringLiteral("/Users/b/b.png")),
                                                  QUrl(QStringLiteral("https://example.com/c.png"))}),
              QStringLiteral("![](img/a \\(1\\).png)\n![](/Users/b/b.png)\n![](https://example.com/c.png)"));
    EXPECT_EQ(presentation->markdownForImageURLs({}), QString());
}

TEST_F(PresentationTest, FooterChangeClearsEveryThumbnailAndATextChangeOnlyItsOwn)
{
    const auto presentation = open("footer: Talk\n\n# One\n\n---\n\n# Two\n\n---\n\n# Three\n");
    renderEveryThumbnail(*presentation);
    PresentationThumbnailsManager& thumbnails = presentation->thumbnailsManager();
    ASSERT_GT(thumbnails.cacheCost(), 0);
    // The three slides have the same size, so a third of the total stands for one picture.
    const qsizetype oneThumbnail = thumbnails.cacheCost() / 3;

    // The manager itself drops what a changed slide made stale; the
    // presentation keeps the rest.
    apply(*presentation, "footer: Talk\n\n# One\n\n---\n\n# Two, edited\n\n---\n\n# Three\n");
    // Two of the three pictures must survive the edit of "Two". The bound is "at least" so that a
    // new picture of the edited slide may already be counted.
    EXPECT_GE(thumbnails.cacheCost(), 2 * oneThumbnail);

    apply(*presentation, "footer: Another talk\n\n# One\n\n---\n\n# Two, edited\n\n---\n\n# Three\n");
    // The footer is drawn on all slides, so a new footer makes each picture stale although no
    // slide's own text changed.
    EXPECT_EQ(thumbnails.cacheCost(), 0);
}

TEST_F(PresentationTest, OnlySlideZerosThumbnailIsStoredAndListenersAreTold)
{
    const auto presentation = open("# One\n\n---\n\n# Two\n");
    UpdateRecorder recorder;
    recorder.follow(*presentation);
    {
        // Destroyed before anything is rendered: the later signals must not reach it.
        UpdateRecorder gone;
        gone.follow(*presentation);
    }
    bool done = false;
    // Slide 1 goes first; once slide 0 has been rendered, the file has a stored thumbnail and its
    // absence could no longer be checked.
    presentation->thumbnailForSlideAtIndex(1, [&](const Image& image) { done = !image.isNull(); });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(A::slidemillThumbnail(folder.url()));
    EXPECT_EQ(recorder.indexes, std::vector<std::size_t>{1});

    done = false;
    presentation->thumbnailForSlideAtIndex(0, [&](const Image& image) { done = !image.isNull(); });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const std::optional<QByteArray> png = A::slidemillThumbnail(folder.url());
    ASSERT_TRUE(png);
    // The first bytes of the PNG signature. The hex escape ends before the P, which isn't a hex
    // digit.
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    // The extra parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(recorder.indexes, (std::vector<std::size_t>{1, 0}));
}

TEST_F(PresentationTest, CompletedAssetsRefreshEveryEqualSlide)
{
    const auto presentation = open("# A\n\n---\n\n# B\n\n---\n\n# Same\n\n---\n\n# C\n\n---\n\n# D\n\n---\n\n# Same\n");
    UpdateRecorder recorder;
    recorder.follow(*presentation);
    // A slide object from elsewhere (another presentation's loader) that equals slides 2 and 5.
    const SlideDeckPtr other = deckFromText("# Same\n");
    // A raw pointer into the other deck, which has to stay alive while the notifications are
    // posted. The match is by equality: this object belongs to neither of the two slides it
    // refreshes.
    const Slide* same = other->slideAtIndex(0).get();

    NotificationCenter::defaultCenter().post(QString::fromLatin1(SlideDeckAssetLoader::progressNotification), same,
                                             {{QStringLiteral("progress"), 0.5}});
    // Nothing is expected here, so there is no condition to wait for; the pause gives a wrongly
    // started refresh time to show up.
    spinEventLoop(100);
    EXPECT_TRUE(recorder.indexes.empty());

    NotificationCenter::defaultCenter().post(QString::fromLatin1(SlideDeckAssetLoader::progressNotification), same,
                                             {{QStringLiteral("progress"), 1.0}});
    // Each refresh tells the listeners twice: the manager's callback and the completion.
    ASSERT_TRUE(waitUntil([&] { return recorder.indexes.size() == 4; }));
    // The two slides may finish in either order, so the indexes are sorted before comparing. Two
    // slides with two signals each make the 4 awaited above.
    std::sort(recorder.indexes.begin(), recorder.indexes.end());
    EXPECT_EQ(recorder.indexes, (std::vector<std::size_t>{2, 2, 5, 5}));
}

TEST_F(PresentationTest, AssetProgressOfACompleteSlideReadsZero)
{
    const auto presentation = open("# No assets\n");
    EXPECT_FALSE(presentation->assetLoader()) << "assets load when a deck is applied";
    presentation->updateForSlideDeck(presentation->slideDeck(),
                                     SlideDeckDiffer::diffBetweenFirstSlideDeck(nullptr, *presentation->slideDeck()));
    const SlidePtr slide = presentation->slideAtIndex(0);
    ASSERT_TRUE(presentation->assetLoader());
    const float fraction = presentation->assetLoader()->fractionCompletedForSlide(*slide);
    const double shown = presentation->assetLoadingProgressForSlide(*slide);
    // Zero stands for "nothing to show", so a finished slide reads 0 instead of 1, while a
    // fraction such as 0.25 passes through unchanged. The result therefore lies in the range from
    // 0 up to but not including 1.
    EXPECT_EQ(shown, fraction == 1.0f ? 0.0 : double(fraction));
    EXPECT_GE(shown, 0.0);
    EXPECT_LT(shown, 1.0);
}

TEST_F(PresentationTest, SlidePdfShowsTheCompleteSlideAtTheReferenceSize)
{
    const auto presentation = open("build-lists: true\n\n# Steps\n\n- alpha entry\n- omega entry\n");
    // Lists are built step by step in this deck, so a PDF of the first step would lack items;
    // finding both entries in the text below shows that the complete slide was drawn.
    const QByteArray pdf = presentation->pdfForSlideAtIndex(0);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // An index past the last slide gives empty data, not an error.
    EXPECT_TRUE(presentation->pdfForSlideAtIndex(1).isEmpty());

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(pdf);
    // Closing flushes the data so that another process can read it; the file itself stays until
    // the QTemporaryFile object is destroyed.
    file.close();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {file.fileName(), QStringLiteral("-")});
    // The wait also fails if the program can't be started. The skip ends the test here, but
    // expectations that failed earlier still count.
    if (!pdftotext.waitForFinished(10000) || pdftotext.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("alpha entry"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("omega entry"))) << text.toStdString();

    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file.fileName()});
    // Without pdfinfo only the page size goes unchecked. No ratio is stored for this file, so the
    // page has the 16:9 reference size.
    if (pdfinfo.waitForFinished(10000) && pdfinfo.exitCode() == 0) {
        EXPECT_TRUE(pdfinfo.readAllStandardOutput().contains("1280 x 720 pts"));
    }
}

TEST_F(PresentationTest, StatisticsDescribeThePresentation)
{
    const auto presentation = open("# One\n\n---\n\n# Two\n");
    const QVariantMap summary = presentation->statisticsWithFullInformation(false);
    // QVariantMap returns its keys in ascending order, so the list can be compared as it stands.
    // The short form has no "slides" entry; the full one adds it with one element for each slide.
    EXPECT_EQ(summary.keys(), (QStringList{"aspectRatio", "colorScheme", "file", "theme"}));
    EXPECT_EQ(summary.value("theme").toString(), presentation->theme()->identifier());
    EXPECT_EQ(summary.value("colorScheme").toString(), presentation->theme()->variantName());
    EXPECT_EQ(summary.value("file"), presentation->statisticsWithFullInformation(false).value("file"));
    EXPECT_EQ(presentation->statisticsWithFullInformation(true).value("slides").toList().size(), 2);
}

} // namespace
