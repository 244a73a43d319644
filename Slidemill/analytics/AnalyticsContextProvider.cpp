/*
 * Builds the nested device and application map that accompanies events, from sources fixed at
 * construction. Version and variant are derived from those sources at each call, while the device
 * identifier is computed once and shared between threads.
 */
#include "analytics/AnalyticsContextProvider.h"

#include "analytics/DeviceIdentifier.h"
#include "foundation/URLExtras.h"

#include <QSysInfo>

namespace sm {

AnalyticsContextSources AnalyticsContextSources::standard()
{
    return {DeviceIdentifier::standardMachineIdPaths(), BundleExtras::mainBundleIdentifier(),
            BundleExtras::brk_shortVersionString(), QSysInfo::productVersion()};
}

AnalyticsContextProvider::AnalyticsContextProvider()
    : AnalyticsContextProvider(AnalyticsContextSources::standard())
{
}

AnalyticsContextProvider::AnalyticsContextProvider(AnalyticsContextSources sources)
    : m_sources(std::move(sources))
{
}

QVariantMap AnalyticsContextProvider::analyticsContext() const
{
    return {
        {QStringLiteral("device"),
         QVariantMap{{QStringLiteral("id"), deviceIdentifier()}, {QStringLiteral("osVersion"), osVersion()}}},
        {QStringLiteral("application"),
         QVariantMap{{QStringLiteral("version"), m_sources.shortVersion.value_or(QString())},
                     {QStringLiteral("variant"), variant()}}},
    };
}

// call_once makes simultaneous first callers wait until the member is written, so the read after
// it needs no lock. Later changes to the machine id files go unnoticed by this object.
QString AnalyticsContextProvider::deviceIdentifier() const
{
    // Error events read this from any thread.
    std::call_once(m_deviceOnce, [this] {
        m_deviceIdentifier = DeviceIdentifier::fromMachineIdFiles(m_sources.machineIdPaths);
    });
    return m_deviceIdentifier;
}

QString AnalyticsContextProvider::variant() const { return variantForBundleIdentifier(m_sources.bundleIdentifier); }

QString AnalyticsContextProvider::osVersion() const { return osVersionFromProductVersion(m_sources.productVersion); }

QString AnalyticsContextProvider::variantForBundleIdentifier(const QString& bundleIdentifier)
{
    // Only the text after the last "-" counts: "org.app-x-BETA test" gives "Beta Test", and an
    // identifier ending in "-" gives an empty variant.
    const QStringList parts = bundleIdentifier.split(QLatin1Char('-'));
    if (parts.size() < 2)
        return QStringLiteral("App Store");
    // Capitalised: the first letter of each word upper case, the rest lower.
    QString variant = parts.last().toLower();
    bool wordStart = true;
    for (QChar& c : variant) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return variant;
}

QString AnalyticsContextProvider::osVersionFromProductVersion(const QString& productVersion)
{
    const QStringList parts = productVersion.split(QLatin1Char('.'));
    // Parsing stops at the first part that is not a non-negative number, and the rest stay 0:
    // "22.04" gives "22.4.0", "10.x.5" gives "10.0.0", and a text without numbers "0.0.0".
    long numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        const long n = parts[i].toLong(&ok);
        if (!ok || n < 0)
            break;
        numbers[i] = n;
    }
    return QStringLiteral("%1.%2.%3").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]);
}

} // namespace sm
