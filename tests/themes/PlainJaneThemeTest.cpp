/*
 * Checks that PlainJaneTheme styles slides as SimpleTheme does, and that the registry lists it in
 * its place. The first test builds both stylesheets for the same markdown and aspect ratio and
 * compares them; the second makes each registered theme and examines the order of names.
 */
#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "themes/ThemeManager.h"
#include "themes/builtin/BuiltInThemes.h"
#include "themes/builtin/PlainJaneTheme.h"
#include "themes/builtin/SimpleTheme.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

TEST(PlainJaneTheme, StylesEverySlideLikeSimple)
{
    for (const AspectRatio aspectRatio : {AspectRatio::Ratio16x9, AspectRatio::Ratio4x3}) {
        for (const auto& [name, markdown] : allSlideKinds()) {
            SCOPED_TRACE(std::string(name) + (aspectRatio == AspectRatio::Ratio4x3 ? " at 4:3" : " at 16:9"));
            const auto plainJane = builtinStylesheetFor<PlainJaneTheme, PlainJaneStylesheet>(markdown, 3, aspectRatio);
            const auto simple = builtinStylesheetFor<SimpleTheme, SimpleStylesheet>(markdown, 3, aspectRatio);
            ASSERT_TRUE(plainJane && simple);
            expectSameApartFromFamiliesAndColours(*plainJane, *simple);
            const TextAttributes text = textIn(QStringLiteral("Lato"), 5, 0, 38.5, QColor(Qt::white));
            // Simple's result is the expected value, so a change made to both themes passes, while
            // one made to only one of them fails.
            EXPECT_EQ(plainJane->strikethroughAttributesForAttributes(text)->strikethroughWidth,
                      simple->strikethroughAttributesForAttributes(text)->strikethroughWidth);
        }
    }
}

TEST(PlainJaneTheme, RegisteredInPlaceWithTheSimpleAndCourierFamilies)
{
    std::vector<QString> names, identifiers;
    for (const ThemeRegistration& registration : builtInThemeRegistrations()) {
        const Theme::Ptr theme = registration.makeTheme();
        ASSERT_TRUE(theme);
        names.push_back(theme->name());
        identifiers.push_back(theme->identifier());
    }
    // The fixed order, among the themes registered so far.
    const std::vector<QString> ours = {"Simple", "Courier", "Merriweather", "Next", "Plain Jane"};
    // Filtering keeps the registry's order. Other themes may stand between these five, but a
    // missing, repeated or misplaced one makes the lists differ.
    std::vector<QString> found;
    for (const QString& name : names)
        if (std::find(ours.begin(), ours.end(), name) != ours.end())
            found.push_back(name);
    EXPECT_EQ(found, ours);
    // The identifier is the lower-case form, unlike the display name "Plain Jane".
    EXPECT_NE(std::find(identifiers.begin(), identifiers.end(), QStringLiteral("plain jane")), identifiers.end());
    const auto work = std::find(names.begin(), names.end(), QStringLiteral("Work"));
    const auto simple = std::find(names.begin(), names.end(), QStringLiteral("Simple"));
    // This has to stop the test when Work is absent, because work + 1 would then step past the end
    // of the vector.
    ASSERT_NE(work, names.end());
    EXPECT_EQ(simple, work + 1) << "Simple follows Work";
}
