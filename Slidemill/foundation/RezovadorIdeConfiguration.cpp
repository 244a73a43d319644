/*
 * Answers the feature switches by reading their keys from the user defaults the object points at,
 * and decides from the identifiers given to the build whether analytics can run. The table of
 * defaults and the getters share the same key constants, so the two cannot drift apart in
 * spelling. The one setter writes to that store too, and a later read picks the value up from
 * there.
 */
#include "foundation/RezovadorIdeConfiguration.h"

namespace sm {

RezovadorIdeConfiguration::RezovadorIdeConfiguration()
    : m_userDefaults(&UserDefaults::standard())
{
}

RezovadorIdeConfiguration::RezovadorIdeConfiguration(UserDefaults& userDefaults)
    : m_userDefaults(&userDefaults)
{
}

QVariantMap RezovadorIdeConfiguration::standardUserDefaults()
{
    // A new switch needs an entry here as well as a getter: without one it reads false until the
    // user sets it, even if it is meant to be on.
    return {
        {BrokenPresentationWindowHackEnabledKey, true},
        {TablesEnabledKey, true},
        {SlideConfigurationEnabledKey, true},
        {FencedCodeMetadataEnabledKey, true},
        {ThemeOverrideEnabledKey, true},
        {CalibreThemeEnabledKey, false},
        {ConsoleLoggingEnabledKey, false},
        {DebugTextFramesKey, false},
        {DebugMenuEnabledKey, false},
    };
}

void RezovadorIdeConfiguration::registerStandardUserDefaults() const
{
    m_userDefaults->registerDefaults(standardUserDefaults());
}

bool RezovadorIdeConfiguration::brokenPresentationWindowHackEnabled() const { return m_userDefaults->boolForKey(BrokenPresentationWindowHackEnabledKey); }
bool RezovadorIdeConfiguration::tablesEnabled() const { return m_userDefaults->boolForKey(TablesEnabledKey); }
bool RezovadorIdeConfiguration::slideConfigurationEnabled() const { return m_userDefaults->boolForKey(SlideConfigurationEnabledKey); }
bool RezovadorIdeConfiguration::fencedCodeMetadataEnabled() const { return m_userDefaults->boolForKey(FencedCodeMetadataEnabledKey); }
bool RezovadorIdeConfiguration::themeOverrideEnabled() const { return m_userDefaults->boolForKey(ThemeOverrideEnabledKey); }
bool RezovadorIdeConfiguration::calibreThemeEnabled() const { return m_userDefaults->boolForKey(CalibreThemeEnabledKey); }
bool RezovadorIdeConfiguration::consoleLoggingEnabled() const { return m_userDefaults->boolForKey(ConsoleLoggingEnabledKey); }
bool RezovadorIdeConfiguration::debugTextFrames() const { return m_userDefaults->boolForKey(DebugTextFramesKey); }
bool RezovadorIdeConfiguration::debugMenuEnabled() const { return m_userDefaults->boolForKey(DebugMenuEnabledKey); }

bool RezovadorIdeConfiguration::keenServiceConfigured() const
{
    // All three must be given: a project and a write key without an address still yield false.
    return !keenProjectID().isEmpty() && !keenWriteKey().isEmpty() && !keenApiURL().isEmpty();
}

bool RezovadorIdeConfiguration::collectorConfigured() const { return !collectorURL().isEmpty(); }

// Either service is enough, so a collector address alone turns analytics on.
bool RezovadorIdeConfiguration::analyticsEnabled() const { return keenServiceConfigured() || collectorConfigured(); }

void RezovadorIdeConfiguration::setDebugTextFrames(bool enabled) const
{
    // The method can be const because the value goes into the store, not into this object.
    m_userDefaults->setValue(DebugTextFramesKey, enabled);
    m_userDefaults->synchronize();
}

} // namespace sm
