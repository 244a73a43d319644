#pragma once
// Keeps the display and the system from going to sleep while it exists (or
// until released): the desktop's screen-saver service on the session bus is
// asked to Inhibit with the program's name and a reason, and the cookie it
// answers with is handed back to UnInhibit at the end.
//
// The calls never block: the answer to Inhibit arrives later, and a release
// that comes first is carried out as soon as the cookie is there. Without a
// bus or a service nothing is kept awake and a warning is logged; the
// caller goes on either way. Main thread only.

#include <QDBusConnection>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace sm {

class SleepInhibition {
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/ScreenSaver");
    static inline const QString applicationName = QStringLiteral("Slidemill");

    explicit SleepInhibition(const QString& reason, const QDBusConnection& bus = QDBusConnection::sessionBus());
    // Releases.
    ~SleepInhibition();
    SleepInhibition(const SleepInhibition&) = delete;
    SleepInhibition& operator=(const SleepInhibition&) = delete;

    // Ends the inhibition; later calls do nothing.
    void release();
    // The service's cookie, once it has answered and until released.
    std::optional<quint32> cookie() const;

private:
    struct Call;
    std::shared_ptr<Call> m_call;
};

} // namespace sm
