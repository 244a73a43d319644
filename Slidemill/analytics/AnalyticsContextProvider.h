#pragma once
// The context sent with every event: which machine (the device identifier,
// never a raw machine id or a serial number) and system version, which
// program version and variant. No location and no network address.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <mutex>
#include <optional>

namespace sm {

// What the context is read from; the standard sources read this machine
// and this program. Tests give their own.
struct AnalyticsContextSources {
    QStringList machineIdPaths;
    QString bundleIdentifier;
    std::optional<QString> shortVersion;
    QString productVersion;

    static AnalyticsContextSources standard();
};

class AnalyticsContextProvider {
public:
    AnalyticsContextProvider();
    explicit AnalyticsContextProvider(AnalyticsContextSources sources);

    // {"device": {"id", "osVersion"}, "application": {"version", "variant"}},
    // built anew for every event.
    QVariantMap analyticsContext() const;

    // Computed on first use and kept; "" when the machine has no id.
    QString deviceIdentifier() const;
    // The last "-" part of the bundle identifier, capitalised; "App Store"
    // when it has no "-".
    QString variant() const;
    // "major.minor.patch" of the system version, missing parts 0.
    QString osVersion() const;

    static QString variantForBundleIdentifier(const QString& bundleIdentifier);
    static QString osVersionFromProductVersion(const QString& productVersion);

private:
    AnalyticsContextSources m_sources;
    mutable std::once_flag m_deviceOnce;
    mutable QString m_deviceIdentifier;
};

} // namespace sm
