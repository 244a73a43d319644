/*
 * Checks that image filters behave as values: equality, hash and description follow from a
 * filter's kind and parameters, whichever object holds them. One shared list pairs a label with a
 * factory for each distinct filter. The first test builds each entry twice and expects the two
 * objects to agree; the second sets the entries against each other and expects them to differ. The
 * last test spells out the whole description map for five filters.
 */
#include "themes/BlurFilter.h"
#include "themes/OverlayFilter.h"
#include "themes/builtin/DuotoneFilters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace sm;

namespace {

using Make = std::function<std::shared_ptr<const ImageFilter>()>;

template <class Filter>
Make duotone(QColor color1, QColor color2)
{
    // The colours are captured by copy, because the factory is stored in a static list and runs
    // long after the arguments are gone. Each call makes a new object.
    return [=] {
        auto filter = std::make_shared<Filter>();
        filter->color1 = color1;
        filter->color2 = color2;
        return filter;
    };
}

Make overlay(QColor color, double minimum, double maximum)
{
    return [=] { return OverlayFilter::overlay(color, minimum, maximum); };
}

Make blur(double radius, QColor color)
{
    return [=] {
        auto filter = std::make_shared<BlurFilter>();
        filter->blurRadius = radius;
        filter->overlayColor = color;
        return filter;
    };
}

// Each filter in the list differs from every other one: in one parameter,
// or in its kind with the same parameters.
const std::vector<std::pair<const char*, Make>>& distinctFilters()
{
    // Holds factories, not filters, so that one entry can yield two separate objects with the same
    // parameters. A new entry must differ from those already here, or the pairwise test fails.
    static const std::vector<std::pair<const char*, Make>> filters = {
        {"overlay", overlay(Qt::black, 0.5, 0.85)},
        {"overlay, other colour", overlay(Qt::white, 0.5, 0.85)},
        {"overlay, other minimum", overlay(Qt::black, 0.4, 0.85)},
        {"overlay, other maximum", overlay(Qt::black, 0.5, 0.9)},
        {"overlay, colour with alpha", overlay(QColor(0, 0, 0, 128), 0.5, 0.85)},
        {"blur", blur(10, QColor(0, 0, 0, 128))},
        {"blur, other radius", blur(12, QColor(0, 0, 0, 128))},
        {"blur, other colour", blur(10, QColor(0, 0, 255, 128))},
        {"blur, no colour", blur(10, QColor())},
        {"titillium", duotone<TitilliumFilter>(Qt::darkBlue, Qt::yellow)},
        {"titillium, other color1", duotone<TitilliumFilter>(Qt::darkRed, Qt::yellow)},
        {"titillium, other color2", duotone<TitilliumFilter>(Qt::darkBlue, Qt::white)},
        {"letters from sweden", duotone<LettersFromSwedenFilter>(Qt::darkBlue, Qt::yellow)},
        {"zurich", duotone<ZurichFilter>(Qt::darkBlue, Qt::yellow)},
        {"sketchnote", duotone<SketchnoteFilter>(Qt::darkBlue, Qt::yellow)},
    };
    return filters;
}

} // namespace

TEST(ImageFilterValue, FiltersWithEqualParametersAreEqualAndHashAlike)
{
    for (const auto& [name, make] : distinctFilters()) {
        SCOPED_TRACE(name);
        const auto a = make(), b = make();
        // Two distinct objects are needed: comparing an object with itself would pass even if
        // equality only looked at addresses.
        ASSERT_NE(a.get(), b.get());
        EXPECT_TRUE(*a == *b);
        EXPECT_EQ(a->hash(), b->hash());
        EXPECT_EQ(a->description(), b->description());
    }
    // +0 and -0 are the same radius.
    EXPECT_TRUE(*blur(0.0, Qt::red)() == *blur(-0.0, Qt::red)());
    // The two zeros compare equal but differ in their sign bit, so a hash over the raw bits would
    // break the rule that equal filters hash alike.
    EXPECT_EQ(blur(0.0, Qt::red)()->hash(), blur(-0.0, Qt::red)()->hash());
}

TEST(ImageFilterValue, AnyDifferentParameterOrKindMakesADifferentFilter)
{
    const auto& filters = distinctFilters();
    for (size_t i = 0; i < filters.size(); ++i) {
        // Starting at i + 1 visits each pair once, 105 pairs for the 15 entries; equality is
        // therefore tested in both directions below.
        for (size_t j = i + 1; j < filters.size(); ++j) {
            SCOPED_TRACE(std::string(filters[i].first) + " / " + filters[j].first);
            const auto a = filters[i].second(), b = filters[j].second();
            EXPECT_FALSE(*a == *b);
            EXPECT_FALSE(*b == *a);
            // The two duotone themes that only map colours behave alike and
            // may hash alike; every other pair differs in its hash too.
            if (std::string(filters[i].first) != "titillium" || std::string(filters[j].first) != "letters from sweden") {
                // The exempt pair is found by label and list order: titillium stands before
                // letters from sweden, so it is the one at i. Renaming or reordering them brings
                // the pair back under this check.
                EXPECT_NE(a->hash(), b->hash());
            }
        }
    }
}

TEST(ImageFilterValue, DescriptionNamesTheKindAndEveryParameter)
{
    struct Case {
        const char* name;
        Make make;
        // Compared as a whole, so a surplus key fails as well as a missing one: titillium must not
        // carry a dotScreen or vignette entry, not even a false one.
        QVariantMap description;
    };
    const Case cases[] = {
        {"overlay", overlay(Qt::black, 0.4, 0.9),
         {{"kind", "overlay"}, {"color", QColor(Qt::black)}, {"minimumOpacity", 0.4}, {"maximumOpacity", 0.9}}},
        {"blur", blur(7.5, QColor(1, 2, 3, 4)), {{"kind", "blur"}, {"radius", 7.5}, {"color", QColor(1, 2, 3, 4)}}},
        {"titillium", duotone<TitilliumFilter>(Qt::red, Qt::blue),
         {{"kind", "duotone"}, {"color1", QColor(Qt::red)}, {"color2", QColor(Qt::blue)}}},
        {"zurich", duotone<ZurichFilter>(Qt::red, Qt::blue),
         {{"kind", "duotone"}, {"color1", QColor(Qt::red)}, {"color2", QColor(Qt::blue)}, {"dotScreen", true}}},
        {"sketchnote", duotone<SketchnoteFilter>(Qt::red, QColor()),
         {{"kind", "duotone"}, {"color1", QColor(Qt::red)}, {"color2", QColor()}, {"vignette", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make()->description(), c.description);
    }
}
