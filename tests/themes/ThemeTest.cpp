/*
 * Checks what a theme does between being bound to a scheme and handing out stylesheets, using stub
 * classes that record their calls. A theme is given a deck and an aspect ratio, either prepared at
 * once or on demand, and is then asked for stylesheets by slide pointer. The deck must therefore
 * stay alive while its slides are looked up. The later tests cover thumbnail files and the
 * equality of themes.
 */
#include "StubTheme.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// The index counts from 0 while scheme names count from 1, so boundStubTheme(1) is bound to
// Scheme2.
std::shared_ptr<Theme> boundStubTheme(int scheme = 0)
{
    const StubTheme prototype;
    return prototype.themeWithVariant(prototype.variants().at(scheme));
}

// A theme with a per-deck counter, reset when a deck starts.
class CountingTheme : public StubTheme {
public:
    int counter = 0;
    // Not cleared when a deck starts, so it logs the counts of successive decks one after another.
    std::vector<int> countsSeen;

protected:
    void beginSlideDeck() override { counter = 0; }
    std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                 const VariantPtr& variant) override
    {
        // Logs the value before raising it, so a deck's first slide records 0. Slides made out of
        // order, twice or without a reset show up in the log.
        countsSeen.push_back(counter++);
        return StubTheme::createStylesheetForSlide(slide, aspectRatio, variant);
    }
};

} // namespace

TEST(Theme, PreparationMakesOneCompleteStylesheetPerSlideInOrder)
{
    // The cast gives access to createdFor, which the base class does not offer.
    const auto theme = std::static_pointer_cast<StubTheme>(boundStubTheme());
    // The last slide is empty and must get a stylesheet all the same.
    const auto deck = deckWith({slideWith({headerOf("a")}), slideWith({paragraphOf("b")}), slideWith({})});
    EXPECT_FALSE(theme->stylesheetForSlide(deck->slides()[0].get())) << "nothing before preparation";

    theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio4x3);
    ASSERT_EQ(theme->stylesheetsForSlides().size(), 3u);
    // Comparing the whole list shows the order and also that no slide was made twice.
    EXPECT_EQ(theme->createdFor, (std::vector<const Slide*>{deck->slides()[0].get(), deck->slides()[1].get(), deck->slides()[2].get()}));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto sheet = std::dynamic_pointer_cast<const StubStylesheet>(theme->stylesheetForSlide(deck->slides()[i].get()));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->slide(), deck->slides()[i]);
        EXPECT_EQ(sheet->aspectRatio(), AspectRatio::Ratio4x3);
        EXPECT_EQ(sheet->setupRuns, 1) << "set up once, inside its making";
        EXPECT_TRUE(sheet->paragraph());
    }
}

TEST(Theme, PerSlideValuesReadEachSlidesFacts)
{
    const auto theme = boundStubTheme();
    const auto headersOnly = slideWith({headerOf("a"), headerOf("b")});
    const auto mixed = slideWith({headerOf("a"), paragraphOf("b")});
    // A group holding a single image and nothing else stands for a slide with only a background.
    const auto backgroundOnly = slideWith({SlideElement::mediaGroupWithChildren({SlideElement::imageWithPath(QStringLiteral("/bg.png"), std::nullopt)})});
    theme->prepareStylesheetsForSlideDeck(deckWith({headersOnly, mixed, backgroundOnly}), AspectRatio::Ratio16x9);

    EXPECT_TRUE(theme->stylesheetForSlide(headersOnly.get())->centerForegroundViews());
    EXPECT_FALSE(theme->stylesheetForSlide(mixed.get())->centerForegroundViews());
    // This slide has no image at all, so the value follows from its foreground content and does
    // not say that a background exists.
    EXPECT_TRUE(theme->stylesheetForSlide(mixed.get())->shouldFilterBackgroundImage());
    EXPECT_FALSE(theme->stylesheetForSlide(backgroundOnly.get())->shouldFilterBackgroundImage());
}

// The two slides are equal by value but are separate objects. A lookup that compared contents
// would find one in place of the other.
TEST(Theme, LookupIsBySlideIdentityInTheLastDeck)
{
    const auto theme = boundStubTheme();
    const auto slideA = slideWith({paragraphOf("same")});
    const auto slideB = slideWith({paragraphOf("same")});
    ASSERT_TRUE(*slideA == *slideB);
    theme->prepareStylesheetsForSlideDeck(deckWith({slideA}), AspectRatio::Ratio16x9);
    EXPECT_TRUE(theme->stylesheetForSlide(slideA.get()));
    EXPECT_FALSE(theme->stylesheetForSlide(slideB.get())) << "an equal slide of another deck";

    theme->prepareStylesheetsForSlideDeck(deckWith({slideB}), AspectRatio::Ratio16x9);
    EXPECT_FALSE(theme->stylesheetForSlide(slideA.get())) << "the old deck's slide";
    EXPECT_TRUE(theme->stylesheetForSlide(slideB.get()));

    // Preparing an empty deck still replaces the previous one, so nothing of it can be found
    // afterwards.
    theme->prepareStylesheetsForSlideDeck(deckWith({}), AspectRatio::Ratio16x9);
    EXPECT_TRUE(theme->stylesheetsForSlides().empty());
    EXPECT_FALSE(theme->stylesheetForSlide(slideB.get()));
}

TEST(Theme, EachSlideGetsASchemeCopyWithItsOverride)
{
    const auto theme = boundStubTheme();
    // Copied before the preparation. Comparing with theme->variant() alone later on would not show
    // a change made to the bound scheme itself.
    const ThemeVariant::Ptr bound = theme->variant()->copy();
    const auto plain = slideWith({paragraphOf("a")});
    // The second value of the override replaces colour 1. Colour 0 has no override and keeps the
    // scheme's value.
    const auto tinted = slideWith({paragraphOf("b")}, ThemeOverride(std::nullopt, QColor(Qt::yellow), std::nullopt));
    theme->prepareStylesheetsForSlideDeck(deckWith({plain, tinted}), AspectRatio::Ratio16x9);

    const auto plainVariant = theme->stylesheetForSlide(plain.get())->variant();
    const auto tintedVariant = theme->stylesheetForSlide(tinted.get())->variant();
    EXPECT_NE(plainVariant, theme->variant()) << "a copy, also without an override";
    EXPECT_TRUE(*plainVariant == *bound);
    ASSERT_TRUE(std::dynamic_pointer_cast<const StubVariant>(tintedVariant)) << "the copy keeps the scheme's class";
    EXPECT_EQ(tintedVariant->colorAt(0), bound->colorAt(0));
    EXPECT_EQ(tintedVariant->colorAt(1), QColor(Qt::yellow));
    // Still two: the override replaces an entry and does not append one.
    EXPECT_EQ(tintedVariant->colors->size(), 2u);
    EXPECT_TRUE(*theme->variant() == *bound) << "the bound scheme is unchanged";
    // The paragraph style takes its colour from the slide's own copy, so the override has to be
    // applied before the stylesheet is set up.
    EXPECT_EQ(theme->stylesheetForSlide(tinted.get())->paragraph()->color, QColor(Qt::yellow));
}

TEST(Theme, PerDeckStateIsResetBeforeEachPreparation)
{
    auto theme = std::make_shared<CountingTheme>();
    theme->prepareStylesheetsForSlideDeck(deckWith({slideWith({}), slideWith({})}), AspectRatio::Ratio16x9);
    theme->prepareStylesheetsForSlideDeck(deckWith({slideWith({}), slideWith({}), slideWith({})}), AspectRatio::Ratio16x9);
    // Two slides give 0, 1 and the next three give 0, 1, 2. Without the reset the second deck
    // would log 2, 3, 4.
    EXPECT_EQ(theme->countsSeen, (std::vector<int>{0, 1, 0, 1, 2}));
}

TEST(Theme, OnDemandStylesheetsMatchThePreparedOnesAndFewAreHeld)
{
    std::vector<SlidePtr> slides;
    // There must be more slides than Theme::OnDemandKept, or no stylesheet would be let go and the
    // count of held ones would prove nothing.
    for (int i = 0; i < 40; ++i)
        slides.push_back(slideWith({paragraphOf(QString::number(i))}));
    const auto deck = deckWith(slides);
    auto theme = std::make_shared<CountingTheme>();
    theme->prepareStylesheetsOnDemandForSlideDeck(deck, AspectRatio::Ratio4x3);
    EXPECT_TRUE(theme->countsSeen.empty()) << "nothing made before it is asked for";
    // Stays empty in this mode, so stylesheets have to be asked for slide by slide.
    EXPECT_TRUE(theme->stylesheetsForSlides().empty());

    // Asking for slide 2 first makes the two before it too, as a preparation would.
    auto third = std::dynamic_pointer_cast<const StubStylesheet>(theme->stylesheetForSlide(slides[2].get()));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->slide(), slides[2]);
    EXPECT_EQ(third->aspectRatio(), AspectRatio::Ratio4x3);
    EXPECT_EQ(theme->countsSeen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(theme->stylesheetForSlide(slides[2].get()), third) << "held: the same object again";
    // This pointer would keep the stylesheet of slide 2 alive after the theme lets it go, and the
    // count of held ones below would be one too high.
    third.reset();

    // Weak pointers watch the stylesheets without owning them, so those still alive are the ones
    // the theme holds.
    std::vector<std::weak_ptr<const AbstractStylesheet>> made;
    for (const SlidePtr& slide : slides)
        made.push_back(theme->stylesheetForSlide(slide.get()));
    // Slides 0 to 2 were made above and are still held, so the walk adds 37 to those 3 and the log
    // has 40 entries. Making them again would give more.
    EXPECT_EQ(theme->countsSeen.size(), slides.size()) << "each made once on one walk";
    const auto held = std::count_if(made.begin(), made.end(), [](const auto& sheet) { return !sheet.expired(); });
    EXPECT_EQ(std::size_t(held), Theme::OnDemandKept);
    EXPECT_FALSE(made.back().expired()) << "the latest are the ones held";

    // Going back starts the deck over, so per-deck state comes out the same.
    theme->countsSeen.clear();
    // Slide 1 is no longer held after the walk. The theme begins again at slide 0 and stops at the
    // one asked for, which gives 0, 1.
    EXPECT_TRUE(theme->stylesheetForSlide(slides[1].get()));
    EXPECT_EQ(theme->countsSeen, (std::vector<int>{0, 1}));
    EXPECT_FALSE(theme->stylesheetForSlide(slideWith({}).get())) << "a slide of no deck";
}

TEST(Theme, ThumbnailFileNamesAndClamping)
{
    const StubTheme olive(QStringLiteral("Olive Green"), 3);
    const auto theme = olive.themeWithVariant(olive.variants().at(2));
    EXPECT_EQ(theme->identifier(), QStringLiteral("olive green"));
    // The index is padded to two digits. It is not limited by thumbnailCount(), as 12 below shows;
    // only reading the picture clamps it.
    EXPECT_EQ(theme->thumbnailFileNameAtIndex(4), QStringLiteral("Assets/theme-thumbnails/olive green-scheme3-04@2x.png"));
    EXPECT_EQ(theme->thumbnailFileNameAtIndex(12), QStringLiteral("Assets/theme-thumbnails/olive green-scheme3-12@2x.png"));
    EXPECT_EQ(theme->thumbnailCount(), 5);

    QTemporaryDir resources;
    ASSERT_TRUE(resources.isValid());
    // QImage::save does not create folders, so the path has to exist first.
    QDir(resources.path()).mkpath(QStringLiteral("Assets/theme-thumbnails"));
    QImage last(3, 2, QImage::Format_ARGB32);
    last.fill(Qt::red);
    // Only the picture for index 4 is written. Its odd size of 3 by 2 identifies it when index 7
    // is clamped to 5 - 1 = 4, and index 0 has no file to read.
    ASSERT_TRUE(last.save(QDir(resources.path()).filePath(theme->thumbnailFileNameAtIndex(4))));

    EXPECT_EQ(theme->thumbnailAtIndex(7, resources.path()).size(), QSize(3, 2)) << "7 reads the last picture, index 4";
    EXPECT_TRUE(theme->thumbnailAtIndex(0, resources.path()).isNull()) << "a missing file gives no image";
    EXPECT_TRUE(olive.thumbnailAtIndex(0, resources.path()).isNull()) << "an unbound theme has no pictures";
}

TEST(Theme, EqualityIsClassIdentifierAndScheme)
{
    const auto a = boundStubTheme(1);
    const auto b = boundStubTheme(1);
    EXPECT_TRUE(*a == *b);
    // Equal themes must have equal hashes, or hashed containers would treat them as different.
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(*a == *boundStubTheme(2));

    const StubTheme other(QStringLiteral("Other"), 3);
    // The scheme index is the same on both sides, so the identifier is what makes them differ.
    EXPECT_FALSE(*a == *other.themeWithVariant(other.variants().at(1))) << "another identifier";

    const CountingTheme counting;
    // Built with the very scheme object of a, which leaves the class as the difference.
    EXPECT_FALSE(*a == *Theme::make<CountingTheme>(a->variant())) << "another class";
    EXPECT_EQ(a->description(), QStringLiteral("<Stub - Scheme2>"));
}
