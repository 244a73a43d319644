#pragma once
// Start-up's one call that creates the analytics services the build
// configures and registers them with the hub: the outside service only with
// its project, write key and address; the own collector only with its
// address; the error-line logger only when a service exists. A build
// without these settings creates nothing: no service, no queue, no socket,
// nothing stored. Command-line entries do not call this.

#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QObject;

namespace sm {

class Analytics;
class AnalyticsEventClient;
class CollectorUploadQueue;
class KeenLogwrightLogger;
class RezovadorIdeConfiguration;
class UserDefaults;

struct AnalyticsServiceSettings {
    QString keenProjectID;
    QString keenWriteKey;
    QUrl keenApiURL;
    QUrl collectorURL;

    static AnalyticsServiceSettings fromConfiguration(const RezovadorIdeConfiguration& configuration);

    bool keenConfigured() const;
    bool collectorConfigured() const;
    // https, or http to this machine only.
    static bool isAcceptedAddress(const QUrl& url);
};

// What start-up keeps of the registration; all empty when nothing is configured.
struct RegisteredAnalytics {
    // Uploaded when the program becomes or resigns active.
    AnalyticsEventClient* eventClient = nullptr;
    CollectorUploadQueue* collectorQueue = nullptr;
    // Added to the process's log at registration.
    std::shared_ptr<KeenLogwrightLogger> errorLogger;
};

namespace AnalyticsServices {

// Over the configuration's build settings and user defaults.
RegisteredAnalytics registerConfiguredServices(Analytics& analytics, const RezovadorIdeConfiguration& configuration);

// The queue keeps its records in the settings; network: the access manager
// both services send with (their own when none); owner: the parent of the
// client and the queue (the application object when none).
RegisteredAnalytics registerConfiguredServices(Analytics& analytics, const AnalyticsServiceSettings& services,
                                               UserDefaults& settings, QNetworkAccessManager* network = nullptr,
                                               QObject* owner = nullptr);

} // namespace AnalyticsServices

} // namespace sm
