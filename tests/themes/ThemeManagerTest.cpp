/*
 * Runs stored theme descriptors through a ThemeManager and checks which bound theme and scheme
 * come out, and in what order themes and schemes are listed. The fixture writes one flag to a
 * settings file in a temporary folder and builds a manager with three stub registrations on top of
 * it. Results are compared by identifier, which for these stubs is the name in lower case. The
 * last test goes round the fixture's helper to build a manager with no themes.
 */
#include "StubTheme.h"

#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

// A registry over three stub themes in the built-in order's shape: the
// optional first one, then two others.
class ThemeManagerTest : public ::testing::Test {
protected:
    // Replaces m_defaults on each call, so a test that needs two managers finishes its checks on
    // the first before asking for the second.
    std::unique_ptr<ThemeManager> registry(bool calibreEnabled)
    {
        m_defaults = std::make_unique<UserDefaults>(m_folder.filePath(QStringLiteral("defaults.ini")));
        // Written before the manager exists, so the flag is in place whenever the configuration is
        // read.
        m_defaults->setValue(RezovadorIdeConfiguration::CalibreThemeEnabledKey, calibreEnabled);
        auto configuration = std::make_shared<RezovadorIdeConfiguration>(*m_defaults);
        // The number is the count of schemes a stub gets, and the trailing true makes the first
        // registration depend on the flag. List order matters: the first registered theme is the
        // fallback.
        return std::make_unique<ThemeManager>(configuration, ThemeRegistrationList{
                                                                 stubRegistration(QStringLiteral("Calibre"), 2, true),
                                                                 stubRegistration(QStringLiteral("Work"), 4),
                                                                 stubRegistration(QStringLiteral("Olive Green"), 3),
                                                             });
    }

    // A failed ASSERT leaves only this helper, and the caller carries on. The two null checks come
    // first because the lines after them dereference the pointers.
    static void expectTheme(const Theme::Ptr& theme, const QString& identifier, const QString& scheme)
    {
        ASSERT_TRUE(theme);
        EXPECT_EQ(theme->identifier(), identifier);
        ASSERT_TRUE(theme->variant());
        EXPECT_EQ(theme->variant()->identifier(), scheme);
    }

    // Declared before m_defaults, so it is destroyed after it and the folder still exists while
    // the settings object closes.
    QTemporaryDir m_folder;
    std::unique_ptr<UserDefaults> m_defaults;
};

} // namespace

// An unknown scheme keeps the theme and takes its first scheme. An unknown theme takes the first
// registered theme and drops the requested scheme too: "nope" with "scheme2" gives work/scheme1,
// although work has a scheme2. For "Work" in capitals only the scheme reveals the fallback, as the
// theme is work either way.
TEST_F(ThemeManagerTest, DescriptorsResolveWithFallbacks)
{
    const struct {
        const char* name;
        bool calibre;
        std::optional<ThemeDescriptor> descriptor;
        const char* theme;
        const char* scheme;
    } rows[] = {
        {"known theme and scheme", false, ThemeDescriptor(QStringLiteral("work"), QStringLiteral("scheme3")), "work", "scheme3"},
        {"identifiers are case-sensitive", false, ThemeDescriptor(QStringLiteral("Work"), QStringLiteral("scheme3")), "work", "scheme1"},
        {"unknown scheme", false, ThemeDescriptor(QStringLiteral("olive green"), QStringLiteral("scheme9")), "olive green", "scheme1"},
        {"absent scheme", false, ThemeDescriptor(QStringLiteral("olive green"), std::nullopt), "olive green", "scheme1"},
        {"unknown theme", false, ThemeDescriptor(QStringLiteral("nope"), QStringLiteral("scheme2")), "work", "scheme1"},
        {"absent name", false, ThemeDescriptor(std::nullopt, QStringLiteral("scheme2")), "work", "scheme1"},
        {"absent descriptor", false, std::nullopt, "work", "scheme1"},
        {"optional theme off", false, ThemeDescriptor(QStringLiteral("calibre"), std::nullopt), "work", "scheme1"},
        {"flag on: unknown theme", true, ThemeDescriptor(QStringLiteral("nope"), std::nullopt), "calibre", "scheme1"},
        {"flag on: absent descriptor", true, std::nullopt, "calibre", "scheme1"},
        {"flag on: known theme", true, ThemeDescriptor(QStringLiteral("work"), QStringLiteral("scheme4")), "work", "scheme4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row because the flag differs between rows.
        const auto manager = registry(row.calibre);
        expectTheme(manager->themeWithDescriptor(row.descriptor), QString::fromUtf8(row.theme), QString::fromUtf8(row.scheme));
    }
}

TEST_F(ThemeManagerTest, TheOptionalThemeIsRegisteredFirstOnlyWhenSwitchedOn)
{
    const auto off = registry(false);
    ASSERT_EQ(off->themes().size(), 2u);
    EXPECT_EQ(off->themes().front()->name(), QStringLiteral("Work"));
    EXPECT_FALSE(off->themeWithIdentifier(QStringLiteral("calibre")));

    const auto on = registry(true);
    ASSERT_EQ(on->themes().size(), 3u);
    EXPECT_EQ(on->themes().front()->name(), QStringLiteral("Calibre"));
}

// Resolving must not bind the registered instance, since later lookups get that same object.
TEST_F(ThemeManagerTest, ResolvedThemesAreNewBoundInstances)
{
    const auto manager = registry(false);
    const auto theme = manager->themeWithDescriptor(ThemeDescriptor(QStringLiteral("work"), QStringLiteral("scheme2")));
    const auto registered = manager->themeWithIdentifier(QStringLiteral("work"));
    EXPECT_NE(theme, registered);
    EXPECT_FALSE(registered->variant()) << "the registered instance stays unbound";
    // The scheme identifier is the first argument and the theme identifier the second. The
    // pointers are compared, so the resolved theme shares the registry's scheme object.
    EXPECT_EQ(theme->variant(), manager->variantClassWithIdentifier(QStringLiteral("scheme2"), QStringLiteral("work")));
    EXPECT_FALSE(manager->variantClassWithIdentifier(QStringLiteral("scheme2"), QStringLiteral("nope")));
}

TEST_F(ThemeManagerTest, CustomThemesAreListedButNeverFoundByIdentifier)
{
    const auto manager = registry(false);
    const StubTheme custom(QStringLiteral("Mine"), 1);
    // Custom themes are handed over already bound, here to their only scheme.
    manager->setCustomThemes({custom.themeWithVariant(custom.variants().front())});
    expectTheme(manager->themeWithDescriptor(ThemeDescriptor(QStringLiteral("mine"), std::nullopt)), QStringLiteral("work"),
                QStringLiteral("scheme1"));

    const auto all = manager->allThemesWithAllVariants();
    // One custom theme, then four schemes of Work and three of Olive Green. Calibre is switched
    // off and adds none.
    ASSERT_EQ(all.size(), 1u + 4u + 3u);
    EXPECT_EQ(all[0]->identifier(), QStringLiteral("mine"));
}

TEST_F(ThemeManagerTest, AllVariantsGroupedByThemeInRegistrationOrder)
{
    const auto manager = registry(false);
    const auto all = manager->allThemesWithAllVariants();
    QStringList seen;
    for (const auto& theme : all)
        seen << theme->identifier() + QLatin1Char('/') + theme->variant()->identifier();
    // Registration order, not alphabetical, which would put "olive green" first.
    EXPECT_EQ(seen, (QStringList{"work/scheme1", "work/scheme2", "work/scheme3", "work/scheme4", "olive green/scheme1",
                                 "olive green/scheme2", "olive green/scheme3"}));

    const StubTheme unknown(QStringLiteral("Unknown"), 2);
    EXPECT_TRUE(manager->allVariationsOfTheme(unknown).empty());
}

TEST_F(ThemeManagerTest, AnEmptyRegistryResolvesToNothing)
{
    // With no themes there is no first one to fall back on, so the result is null. The null
    // configuration must be tolerated here as well.
    ThemeManager empty(nullptr, {});
    EXPECT_FALSE(empty.themeWithDescriptor(std::nullopt));
    EXPECT_TRUE(empty.allThemesWithAllVariants().empty());
}
