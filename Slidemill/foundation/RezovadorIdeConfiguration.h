#pragma once
// The program's feature switches, over the user defaults. Keeps no state of
// its own: every answer is read from the store when asked, so all instances
// agree and a change made through one is seen at once by the others. Any
// object that needs a switch makes its own instance; start-up calls
// registerStandardUserDefaults() once, before anything reads a switch
// (until then every switch the user has not set reads false).
//
// Readable from any thread (the Markdown parser reads its switches on the
// thread that parses).

#include "platform/UserDefaults.h"

#include <QString>
#include <QVariantMap>

namespace sm {

namespace detail {
// Defined in the generated ServiceIdentifiers.cpp.
extern const char* const kHockeyappAppIdentifier;
extern const char* const kKeenProjectID;
extern const char* const kKeenWriteKey;
extern const char* const kKeenApiURL;
extern const char* const kCollectorURL;
} // namespace detail

class RezovadorIdeConfiguration {
public:
    // The user-defaults keys of the nine switches.
    static inline const QString BrokenPresentationWindowHackEnabledKey = QStringLiteral("zid.ozodoreduzod.brokenPresentationWindowHackEnabled");
    static inline const QString TablesEnabledKey = QStringLiteral("zid.ozodoreduzod.slidemillTablesEnabledKey");
    static inline const QString SlideConfigurationEnabledKey = QStringLiteral("slideConfigurationEnabled");
    static inline const QString FencedCodeMetadataEnabledKey = QStringLiteral("FencedCodeMetadataEnabled");
    static inline const QString ThemeOverrideEnabledKey = QStringLiteral("ThemeOverride");
    static inline const QString CalibreThemeEnabledKey = QStringLiteral("CalibreEnabled");
    static inline const QString ConsoleLoggingEnabledKey = QStringLiteral("SlidemillConsoleLoggingEnabled");
    static inline const QString DebugTextFramesKey = QStringLiteral("SlidemillDebugTextFramesKey");
    static inline const QString DebugMenuEnabledKey = QStringLiteral("SlidemillDebugMenuEnabledKey");

    // Over the process's standard user defaults.
    RezovadorIdeConfiguration();
    // Over another store (tests). The store must outlive the configuration.
    explicit RezovadorIdeConfiguration(UserDefaults& userDefaults);

    UserDefaults& userDefaults() const { return *m_userDefaults; }
    void setUserDefaults(UserDefaults& userDefaults) { m_userDefaults = &userDefaults; }

    // The nine registered defaults, as registerStandardUserDefaults() hands them over.
    static QVariantMap standardUserDefaults();
    // Registers the nine defaults in one step; nothing else.
    void registerStandardUserDefaults() const;

    // On by default.
    bool brokenPresentationWindowHackEnabled() const;
    bool tablesEnabled() const;
    bool slideConfigurationEnabled() const;
    bool fencedCodeMetadataEnabled() const;
    bool themeOverrideEnabled() const;
    // Off by default.
    bool calibreThemeEnabled() const;
    bool consoleLoggingEnabled() const;
    bool debugTextFrames() const;
    // Stores the value in the user's settings (it persists).
    void setDebugTextFrames(bool enabled) const;
    bool debugMenuEnabled() const;

    // True when the build configures at least one analytics service (see
    // below); a build without them sends and stores nothing.
    bool analyticsEnabled() const;
    // The outside analytics service needs its project, its write key and
    // the address events are posted to; the collector needs its address.
    bool keenServiceConfigured() const;
    bool collectorConfigured() const;

    // The outside services' identifiers, as given to the build; empty when
    // not given, and then that service is not started. Never log or show them.
    QString hockeyappAppIdentifier() const { return QString::fromLatin1(detail::kHockeyappAppIdentifier); }
    QString keenProjectID() const { return QString::fromLatin1(detail::kKeenProjectID); }
    QString keenWriteKey() const { return QString::fromLatin1(detail::kKeenWriteKey); }
    // The analytics endpoints given to the build; empty when not given.
    QString keenApiURL() const { return QString::fromLatin1(detail::kKeenApiURL); }
    QString collectorURL() const { return QString::fromLatin1(detail::kCollectorURL); }

private:
    UserDefaults* m_userDefaults;
};

} // namespace sm
