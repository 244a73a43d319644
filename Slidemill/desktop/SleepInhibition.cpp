/*
 * Asks the session bus to hold off the screen saver and later takes the request back, both as
 * asynchronous D-Bus calls. The object and the pending answer share one Call record, and whichever
 * of release() and a successful answer comes second sends UnInhibit. An answer that arrives first
 * leaves its cookie for release() to use; a release that comes first sets the flag the answer
 * checks.
 */
#include "desktop/SleepInhibition.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace sm {

// Shared with the pending answer, which may arrive after the inhibition
// object is gone.
struct SleepInhibition::Call {
    // A copy, so that a late answer can still send UnInhibit on the same connection.
    QDBusConnection bus;
    std::optional<quint32> cookie;
    bool released = false;
};

namespace {

void unInhibit(const QDBusConnection& bus, quint32 cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(SleepInhibition::serviceName, SleepInhibition::objectPath,
                                                       SleepInhibition::serviceName, QStringLiteral("UnInhibit"));
    call << cookie;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (finished->isError())
            logWarning(QStringLiteral("The screen saver was not allowed back (%1)").arg(finished->error().message()));
    });
}

} // namespace

SleepInhibition::SleepInhibition(const QString& reason, const QDBusConnection& bus)
    : m_call(std::make_shared<Call>(Call{bus, std::nullopt, false}))
{
    if (!bus.isConnected()) {
        logWarning(QStringLiteral("The display may go to sleep: there is no session bus (%1)").arg(bus.lastError().message()));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("Inhibit"));
    call << applicationName << reason;
    // Owned by the application and not by this object, and the callback holds m_call instead of
    // this, so the answer is handled even after the destructor has run.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [pending = m_call](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<quint32> reply = *finished;
        if (reply.isError()) {
            logWarning(QStringLiteral("The display may go to sleep: the screen saver did not answer (%1)").arg(reply.error().message()));
            return;
        }
        if (pending->released)
            unInhibit(pending->bus, reply.value());
        else
            pending->cookie = reply.value();
    });
}

SleepInhibition::~SleepInhibition()
{
    release();
}

void SleepInhibition::release()
{
    if (m_call->released)
        return;
    m_call->released = true;
    // Taking the cookie out leaves cookie() empty from here on. With no answer yet there is none
    // to take, and the callback sends UnInhibit instead.
    if (const std::optional<quint32> cookie = std::exchange(m_call->cookie, std::nullopt))
        unInhibit(m_call->bus, *cookie);
}

std::optional<quint32> SleepInhibition::cookie() const
{
    return m_call->cookie;
}

} // namespace sm
