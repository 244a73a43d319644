/*
 * Checks how the on/off settings and the analytics settings are read from a store of user
 * defaults. A configuration object works on a store handed to it, or on the standard one when none
 * is given. A setting reads false until the defaults are registered, then gives its registered
 * default, and a stored value overrides that. One table of switches drives the general tests, and
 * the tests with a store of their own put its file in a temporary folder.
 */
#include "foundation/RezovadorIdeConfiguration.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace sm;

namespace {
// One row of the table: a label for failure messages, the getter, the key it reads and the value
// expected after registration.
struct Switch {
    const char* name;
    // A pointer to a const member function, called as (configuration.*s.getter)(), so that one
    // loop can go through all rows.
    bool (RezovadorIdeConfiguration::*getter)() const;
    QString key;
    bool registeredDefault;
};

// The keys are written out here instead of being taken from the class, so a changed key makes a
// test fail. Users' stored settings depend on these exact texts.
std::vector<Switch> switches()
{
    using C = RezovadorIdeConfiguration;
    // Five switches start true and four start false. Their number, nine, must agree with the size
    // checked in RegisteredDefaultsOfAFreshInstallation, so a new switch needs a change in both
    // places.
    return {
        {"brokenPresentationWindowHackEnabled", &C::brokenPresentationWindowHackEnabled, QStringLiteral("zid.ozodoreduzod.brokenPresentationWindowHackEnabled"), true},
        {"tablesEnabled", &C::tablesEnabled, QStringLiteral("zid.ozodoreduzod.slidemillTablesEnabledKey"), true},
        {"slideConfigurationEnabled", &C::slideConfigurationEnabled, QStringLiteral("slideConfigurationEnabled"), true},
        {"fencedCodeMetadataEnabled", &C::fencedCodeMetadataEnabled, QStringLiteral("FencedCodeMetadataEnabled"), true},
        {"themeOverrideEnabled", &C::themeOverrideEnabled, QStringLiteral("ThemeOverride"), true},
        {"calibreThemeEnabled", &C::calibreThemeEnabled, QStringLiteral("CalibreEnabled"), false},
        {"consoleLoggingEnabled", &C::consoleLoggingEnabled, QStringLiteral("SlidemillConsoleLoggingEnabled"), false},
        {"debugTextFrames", &C::debugTextFrames, QStringLiteral("SlidemillDebugTextFramesKey"), false},
        {"debugMenuEnabled", &C::debugMenuEnabled, QStringLiteral("SlidemillDebugMenuEnabledKey"), false},
    };
}

// GoogleTest makes a new fixture for each test, so each one has its own folder and no setting
// leaks from one test to the next.
class Configuration : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("settings.conf")); }
};
} // namespace

// Registration is left out on purpose. Even the five switches whose registered default is true
// read false here.
TEST_F(Configuration, EverySwitchReadsFalseBeforeRegistration)
{
    UserDefaults defaults(file());
    RezovadorIdeConfiguration configuration(defaults);
    for (const Switch& s : switches()) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE((configuration.*s.getter)());
    }
}

TEST_F(Configuration, RegisteredDefaultsOfAFreshInstallation)
{
    UserDefaults defaults(file());
    RezovadorIdeConfiguration configuration(defaults);
    configuration.registerStandardUserDefaults();
    EXPECT_EQ(RezovadorIdeConfiguration::standardUserDefaults().size(), 9);
    for (const Switch& s : switches()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ((configuration.*s.getter)(), s.registeredDefault);
        EXPECT_EQ(RezovadorIdeConfiguration::standardUserDefaults().value(s.key).toBool(), s.registeredDefault);
        // A stored value wins over the registered default, both ways.
        defaults.setValue(s.key, !s.registeredDefault);
        // The same configuration object sees the change, so a getter has to consult the store at
        // each call and not keep an earlier answer.
        EXPECT_EQ((configuration.*s.getter)(), !s.registeredDefault);
    }
    // Registered defaults are not stored values.
    UserDefaults fresh(dir.filePath(QStringLiteral("other.conf")));
    // The temporary configuration is gone after this line, but the registration was made on fresh,
    // which the loop below then asks for stored values.
    RezovadorIdeConfiguration(fresh).registerStandardUserDefaults();
    for (const Switch& s : switches())
        EXPECT_FALSE(fresh.hasStoredValue(s.key)) << s.name;
}

TEST_F(Configuration, UserFalseSwitchesTablesOff)
{
    UserDefaults defaults(file());
    RezovadorIdeConfiguration configuration(defaults);
    configuration.registerStandardUserDefaults();
    // tablesEnabled is registered as true, so a stored false must count as a value and not as a
    // missing setting.
    defaults.setValue(RezovadorIdeConfiguration::TablesEnabledKey, false);
    EXPECT_FALSE(configuration.tablesEnabled());
}

TEST_F(Configuration, DebugTextFramesIsSeenByEveryInstanceAndPersists)
{
    {
        // The inner block ends the life of the first store before a second one opens the same
        // file, so the value has to come back from disk.
        UserDefaults defaults(file());
        RezovadorIdeConfiguration one(defaults);
        RezovadorIdeConfiguration two(defaults);
        one.registerStandardUserDefaults();
        EXPECT_FALSE(two.debugTextFrames());
        // Set through one object and read through the other. The state therefore belongs to the
        // shared store and not to a configuration object.
        one.setDebugTextFrames(true);
        EXPECT_TRUE(two.debugTextFrames());
    }
    // A restart: a new store over the same file.
    UserDefaults again(file());
    RezovadorIdeConfiguration configuration(again);
    configuration.registerStandardUserDefaults();
    EXPECT_TRUE(configuration.debugTextFrames());
}

TEST_F(Configuration, AnalyticsOnlyWhenTheBuildConfiguresAService)
{
    UserDefaults defaults(file());
    // No stored setting can switch analytics on.
    defaults.setValue(QStringLiteral("analyticsEnabled"), true);
    RezovadorIdeConfiguration configuration(defaults);
    // These values come from the build, so the test checks how they relate and not what they are.
    // The first service needs its project, key and address together; if one is empty it does not
    // count as configured.
    EXPECT_EQ(configuration.keenServiceConfigured(),
              !configuration.keenProjectID().isEmpty() && !configuration.keenWriteKey().isEmpty()
                  && !configuration.keenApiURL().isEmpty());
    EXPECT_EQ(configuration.collectorConfigured(), !configuration.collectorURL().isEmpty());
    // Either service is enough, and the value stored above under "analyticsEnabled" has no say.
    EXPECT_EQ(configuration.analyticsEnabled(),
              configuration.keenServiceConfigured() || configuration.collectorConfigured());
    // Without the two addresses neither service can be configured, so the answer must be false in
    // spite of the stored true.
    if (configuration.keenApiURL().isEmpty() && configuration.collectorURL().isEmpty()) {
        EXPECT_FALSE(configuration.analyticsEnabled());
    }
    // Whatever the build gave: letters and digits only, or empty.
    static const QRegularExpression token(QStringLiteral("^[0-9A-Za-z]*$"));
    EXPECT_TRUE(token.match(configuration.hockeyappAppIdentifier()).hasMatch());
    EXPECT_TRUE(token.match(configuration.keenProjectID()).hasMatch());
    EXPECT_TRUE(token.match(configuration.keenWriteKey()).hasMatch());
    // Addresses: https, or http to this machine, or empty.
    static const QRegularExpression address(
        QStringLiteral("^(|https://.+|http://(127\\.0\\.0\\.1|localhost|\\[::1\\])([:/].*)?)$"));
    EXPECT_TRUE(address.match(configuration.keenApiURL()).hasMatch());
    EXPECT_TRUE(address.match(configuration.collectorURL()).hasMatch());
}

TEST(ConfigurationStandard, UsesTheStandardUserDefaults)
{
    RezovadorIdeConfiguration configuration;
    // Compares addresses, because an equal copy of the standard store would not share later
    // changes.
    EXPECT_EQ(&configuration.userDefaults(), &UserDefaults::standard());
}
