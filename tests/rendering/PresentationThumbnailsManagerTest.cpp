// Thumbnails through the manager, counting renders: answers past the end
// and from the cache, what a new deck renders again, shared entries,
// cancelling, sizes, the cost limit, and a deck that changes between a
// render and its completion.

#include "rendering/assets/PresentationThumbnailsManager.h"
#include "SlideViewTestSupport.h"
#include "common/EventLoop.h"
#include "rendering/DeckPresentation.h"

#include <QCoreApplication>

namespace sm::test {
namespace {

// Builds each deck with the same base URL, so two decks made from different texts differ only by
// their text.
SlideDeckPtr thumbnailDeckOf(const QString& text)
{
    return slideDeckFromText(text, QUrl::fromLocalFile(QStringLiteral("/tmp/")));
}

// Slides "# Slide 1" … of the count, each with its own words; an edited
// slide says something else.
QString numberedTalk(int count, const QString& options = {}, int edited = -1)
{
    // Slides are numbered from 1 here but indexed from 0 in the manager: edited = 3 changes the
    // slide at index 2. The default of -1 matches no slide.
    QStringList slides;
    for (int i = 1; i <= count; ++i)
        slides << (i == edited ? QStringLiteral("# Slide %1\n\nEdited words\n").arg(i) : QStringLiteral("# Slide %1\n\nWords of %1\n").arg(i));
    // The options go directly before the first slide, without a separator, so they do not add a
    // slide.
    return options + slides.join(QStringLiteral("\n---\n\n"));
}

void runEventsUntil(const std::function<bool()>& done)
{
    sm::test::waitUntil(done, 20'000);
}

// A few turns of the event loop, for what should not happen.
void runEventsForAWhile()
{
    sm::test::spinEventLoop(200);
}

// Owns a presentation and its manager and records what the manager reports: renders holds the
// index from each thumbnailRendered signal, generated the index from each delegate call. A request
// answered from the cache should add to neither, which is how the tests tell a hit from a render.
// The presentation is declared before the manager because the manager is constructed from it and
// must be destroyed first.
struct ManagerFixture : PresentationThumbnailsManagerDelegate {
    explicit ManagerFixture(const QString& text, AspectRatio aspectRatio = AspectRatio::Ratio16x9, double multiplier = 1.0)
        : presentation(thumbnailDeckOf(text), builtInTheme(QStringLiteral("work")), aspectRatio)
        , manager(presentation, std::make_unique<ThumbnailSizeProvider>(presentation, multiplier))
    {
        manager.setDelegate(this);
        // Connected before any test adds its own slot. Qt calls slots in the order of connection,
        // so a test's slot already finds the current index in renders.
        QObject::connect(&manager, &PresentationThumbnailsManager::thumbnailRendered, [this](std::size_t index) { renders.push_back(index); });
    }

    void presentationThumbnailsManagerDidGenerateThumbnail(PresentationThumbnailsManager&, const Image&, std::size_t index) override
    {
        generated.push_back(index);
    }

    // Asks for every slide and waits for every answer.
    std::vector<Image> allThumbnails()
    {
        // Every answer goes into the place of its index, so the result is in slide order whatever
        // order the answers come in. The handlers refer to these locals, which is why the function
        // waits for all of them before it returns.
        const std::size_t count = presentation.numberOfSlides();
        std::vector<Image> images(count);
        std::size_t answered = 0;
        for (std::size_t i = 0; i < count; ++i)
            manager.thumbnailForSlideAtIndex(i, [&images, &answered, i](const Image& image) {
                images[i] = image;
                ++answered;
            });
        runEventsUntil([&] { return answered == count; });
        EXPECT_EQ(answered, count);
        return images;
    }

    // Whether the request was answered before it returned.
    bool answersAtOnce(std::size_t index)
    {
        // The flag is sampled before the event loop runs, so it is true only for an answer given
        // inside the call. The wait afterwards keeps the local alive for a late handler and lets
        // the render finish, so a following request can find the cached thumbnail.
        bool answered = false;
        manager.thumbnailForSlideAtIndex(index, [&answered](const Image&) { answered = true; });
        const bool atOnce = answered;
        runEventsUntil([&] { return answered; });
        return atOnce;
    }

    void applyText(const QString& text)
    {
        // The diff is taken between the old and the new deck, so it has to be computed before the
        // presentation switches over. Holding oldDeck keeps the old deck alive throughout the
        // update.
        const SlideDeckPtr newDeck = thumbnailDeckOf(text);
        const SlideDeckPtr oldDeck = presentation.slideDeck();
        presentation.updateForSlideDeck(newDeck, SlideDeckDiffer::diffBetweenFirstSlideDeck(oldDeck.get(), *newDeck));
    }

    DeckPresentation presentation;
    PresentationThumbnailsManager manager;
    std::vector<std::size_t> renders;
    std::vector<std::size_t> generated;
};

TEST(PresentationThumbnailsManagerTest, PastTheEndAnswersNothingAtOnceAndACachedThumbnailBeforeReturning)
{
    ManagerFixture f(numberedTalk(11));
    bool called = false;
    // The last of 11 slides has index 10, so 12 is past the end. No event loop runs before the
    // check of called, so the handler must have been called inside the request.
    f.manager.thumbnailForSlideAtIndex(12, [&called](const Image& image) {
        called = true;
        EXPECT_TRUE(image.isNull());
    });
    EXPECT_TRUE(called);

    EXPECT_FALSE(f.answersAtOnce(4));
    EXPECT_TRUE(f.answersAtOnce(4));
    // Gives a surplus render or notification time to show up before the two records are compared.
    runEventsForAWhile();
    EXPECT_EQ(f.renders, (std::vector<std::size_t>{4}));
    EXPECT_EQ(f.generated, (std::vector<std::size_t>{4}));
}

TEST(PresentationThumbnailsManagerTest, ThumbnailsArePointSizedAtOnePixelPerPointHere)
{
    // The height is rounded before the multiplier is applied. 290 * 9 / 16 is 163.125 and becomes
    // 163; 290 * 3 / 4 is 217.5 and becomes 218. Doubled, that is 580 by 436, where rounding last
    // would give 435.
    struct Case {
        AspectRatio aspectRatio;
        double multiplier;
        QSize size;
    };
    for (const Case& c : {Case{AspectRatio::Ratio16x9, 1.0, QSize(290, 163)}, Case{AspectRatio::Ratio4x3, 1.0, QSize(290, 218)},
                          Case{AspectRatio::Ratio4x3, 2.0, QSize(580, 436)}}) {
        ManagerFixture f(numberedTalk(2), c.aspectRatio, c.multiplier);
        const std::vector<Image> images = f.allThumbnails();
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[1].size(), QSizeF(c.size));
        // The offscreen platform's screen has a pixel ratio of 1: one bitmap.
        ASSERT_EQ(images[1].representations().size(), 1u);
        EXPECT_EQ(images[1].representations().front().bitmap.size(), c.size);
        EXPECT_EQ(images[1].representations().front().bitmap.devicePixelRatio(), 1.0);
    }
}

TEST(PresentationThumbnailsManagerTest, EditingOneSlideRendersOnlyThatSlideAgain)
{
    ManagerFixture f(numberedTalk(10));
    f.allThumbnails();
    ASSERT_EQ(f.renders.size(), 10u);
    f.renders.clear();
    // Slide 3 in the text is index 2, the one render expected below; the other nine must come from
    // the cache.
    f.applyText(numberedTalk(10, {}, 3));
    f.allThumbnails();
    EXPECT_EQ(f.renders, (std::vector<std::size_t>{2}));
}

TEST(PresentationThumbnailsManagerTest, InsertingASlideWithSlideNumbersRendersEveryLaterSlide)
{
    const QString options = QStringLiteral("slidenumbers: true\n\n");
    ManagerFixture f(numberedTalk(5, options));
    f.allThumbnails();
    f.renders.clear();
    QString text = numberedTalk(5, options);
    // With five slides "# Slide 2" occurs once, so exactly one slide is inserted, at index 1. The
    // old slides 1 to 4 move to 2 to 5 and each now shows another number, so their cached pictures
    // no longer fit. Slide 0 keeps both its words and its number.
    text.replace(QStringLiteral("\n---\n\n# Slide 2"), QStringLiteral("\n---\n\n# Inserted\n\n---\n\n# Slide 2"));
    f.applyText(text);
    ASSERT_EQ(f.presentation.numberOfSlides(), 6u);
    f.allThumbnails();
    EXPECT_EQ(f.renders, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
}

TEST(PresentationThumbnailsManagerTest, EqualSlidesShareOneEntry)
{
    ManagerFixture f(QStringLiteral("# Same\n\nWords\n\n---\n\n# Same\n\nWords\n"));
    // The key depends on what a slide shows and not on its index, so the render of slide 0 also
    // answers for slide 1.
    ASSERT_EQ(f.manager.thumbnailCacheKeyForSlideAtIndex(0), f.manager.thumbnailCacheKeyForSlideAtIndex(1));
    EXPECT_FALSE(f.answersAtOnce(0));
    EXPECT_TRUE(f.answersAtOnce(1));
    EXPECT_EQ(f.renders, (std::vector<std::size_t>{0}));
}

TEST(PresentationThumbnailsManagerTest, CancelledRendersNeverCallTheirHandlers)
{
    ManagerFixture f(numberedTalk(4));
    int calls = 0;
    for (std::size_t i = 0; i < 3; ++i)
        f.manager.thumbnailForSlideAtIndex(i, [&calls](const Image&) { ++calls; });
    // Called before the event loop has run, so none of the three requests has been answered yet.
    // The empty renders below show that the drawing was dropped too, not just the handlers.
    f.manager.cancelAllThumbnailOperations();
    runEventsForAWhile();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(f.renders.empty());

    // One slide cancelled, the others still answered; the queue keeps going.
    std::vector<std::size_t> answered;
    for (std::size_t i = 0; i < 3; ++i)
        f.manager.thumbnailForSlideAtIndex(i, [&answered, i](const Image&) { answered.push_back(i); });
    f.manager.cancelThumbnailGenerationForSlideIndex(1);
    runEventsUntil([&] { return answered.size() == 2; });
    // Two answers have arrived by now; the extra time would expose a late one for the cancelled
    // slide 1.
    runEventsForAWhile();
    EXPECT_EQ(answered, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(f.renders, (std::vector<std::size_t>{0, 2}));
}

TEST(PresentationThumbnailsManagerTest, ARenderIsStoredUnderTheKeyOfWhatItDrew)
{
    ManagerFixture f(numberedTalk(3));
    const QString changed = numberedTalk(3, {}, 1);
    // Swaps the deck while the first render is being reported, after the drawing but before its
    // handler is called. The size check limits this to the first render, since the second one
    // emits the signal too.
    QObject::connect(&f.manager, &PresentationThumbnailsManager::thumbnailRendered, [&](std::size_t) {
        if (f.renders.size() == 1)
            f.applyText(changed);
    });
    bool answered = false;
    f.manager.thumbnailForSlideAtIndex(0, [&answered](const Image&) { answered = true; });
    runEventsUntil([&] { return answered; });
    // The new slide 0 is not the one drawn: it misses the cache.
    EXPECT_GT(f.manager.cacheCost(), 0);
    // The cost above shows that the first picture was stored. This miss shows that it was stored
    // under the old slide's key, so the edited slide 0 is not answered with outdated words.
    EXPECT_FALSE(f.answersAtOnce(0));
    EXPECT_EQ(f.renders.size(), 2u);
}

TEST(PresentationThumbnailsManagerTest, TheCacheKeepsToItsCostLimit)
{
    ManagerFixture f(numberedTalk(3));
    EXPECT_EQ(f.manager.cacheCostLimit(), 64 * 1024 * 1024);
    // Four bytes for each pixel: 290 * 163 * 4 is 189080. The limit of two is 378160, so storing
    // the third thumbnail pushes out that of slide 0, the one used longest ago.
    const qsizetype oneThumbnail = 290 * 163 * 4;
    f.manager.setCacheCostLimit(oneThumbnail * 2);
    f.allThumbnails();
    EXPECT_EQ(f.manager.cacheCost(), oneThumbnail * 2);
    // The least recently used went first.
    EXPECT_TRUE(f.answersAtOnce(2));
    EXPECT_FALSE(f.answersAtOnce(0));
    f.manager.clearCachedThumbnails();
    EXPECT_EQ(f.manager.cacheCost(), 0);
}

} // namespace
} // namespace sm::test
