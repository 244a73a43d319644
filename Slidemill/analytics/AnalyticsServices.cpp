/*
 * Turns the build's settings into running analytics services. The configuration overload gathers
 * the settings and forwards them to the other one, which takes each service through the same
 * steps: complete settings, accepted address, creation, registration with the hub. A service that
 * stops at one of these steps leaves its pointer in the result null and does not keep the other
 * from starting. The error logger comes last, since it depends on how both attempts ended.
 */
#include "analytics/AnalyticsServices.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsEventClient.h"
#include "analytics/CollectorUploadQueue.h"
#include "analytics/DefaultAnalyticsService.h"
#include "analytics/KeenAnalyticsService.h"
#include "analytics/KeenLogwrightLogger.h"
#include "foundation/RezovadorIdeConfiguration.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace sm {

AnalyticsServiceSettings AnalyticsServiceSettings::fromConfiguration(const RezovadorIdeConfiguration& configuration)
{
    return {configuration.keenProjectID(), configuration.keenWriteKey(), QUrl(configuration.keenApiURL()),
            QUrl(configuration.collectorURL())};
}

bool AnalyticsServiceSettings::isAcceptedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    // QHostAddress parses literal addresses and looks no names up, so a host name other than
    // localhost gives a null address and is refused.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

bool AnalyticsServiceSettings::keenConfigured() const
{
    return !keenProjectID.isEmpty() && !keenWriteKey.isEmpty() && !keenApiURL.isEmpty();
}

bool AnalyticsServiceSettings::collectorConfigured() const { return !collectorURL.isEmpty(); }

namespace AnalyticsServices {

RegisteredAnalytics registerConfiguredServices(Analytics& analytics, const RezovadorIdeConfiguration& configuration)
{
    return registerConfiguredServices(analytics, AnalyticsServiceSettings::fromConfiguration(configuration),
                                      configuration.userDefaults());
}

RegisteredAnalytics registerConfiguredServices(Analytics& analytics, const AnalyticsServiceSettings& services,
                                               UserDefaults& settings, QNetworkAccessManager* network, QObject* owner)
{
    RegisteredAnalytics registered;
    if (!owner)
        owner = QCoreApplication::instance();
    bool anyService = false;

    // The outside service first, the own collector second.
    if (services.keenConfigured()) {
        if (!AnalyticsServiceSettings::isAcceptedAddress(services.keenApiURL)) {
            logWarning(QStringLiteral("Analytics: the outside service's address is not https; service not started"));
        } else {
            // The service wants a shared pointer, but the client is a QObject child of the owner.
            // A deleting pointer would destroy it a second time, hence the empty deleter.
            auto client = std::shared_ptr<AnalyticsEventClient>(
                new AnalyticsEventClient(services.keenProjectID, services.keenWriteKey, services.keenApiURL, network,
                                         owner),
                [](AnalyticsEventClient*) {}); // owned by its parent
            if (analytics.registerService(std::make_shared<KeenAnalyticsService>(client))) {
                registered.eventClient = client.get();
                anyService = true;
            } else {
                // With the empty deleter, nothing else would free a refused client before its
                // owner goes.
                delete client.get();
            }
        }
    }
    if (services.collectorConfigured()) {
        if (!AnalyticsServiceSettings::isAcceptedAddress(services.collectorURL)) {
            logWarning(QStringLiteral("Analytics: the collector's address is not https; collector not started"));
        } else {
            auto* queue = new CollectorUploadQueue(services.collectorURL, settings, network, owner);
            if (analytics.registerService(std::make_shared<DefaultAnalyticsService>(queue))) {
                registered.collectorQueue = queue;
                anyService = true;
            } else {
                delete queue;
            }
        }
    }
    // Registration counts here, not configuration: when every configured service was turned down,
    // no logger is added and errorLogger stays null.
    if (anyService) {
        registered.errorLogger = std::make_shared<KeenLogwrightLogger>(analytics);
        Log::shared().addLogger(registered.errorLogger);
    }
    return registered;
}

} // namespace AnalyticsServices

} // namespace sm
