#include "platform/NotificationCenter.h"
#include "platform/MainQueue.h"

#include <map>

namespace sm {

struct NotificationCenterState {
    struct Entry {
        QString name;
        const void* object;
        std::shared_ptr<NotificationCenter::Handler> handler;
    };
    std::mutex mutex;
    // By id, which is the order observers were added in and are called in.
    // A slide of thousands of items adds and ends as many observations, so
    // ending one must not walk the others.
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t nextId = 1;
};

void Observation::reset()
{
    if (auto state = m_state.lock()) {
        std::lock_guard lock(state->mutex);
        state->entries.erase(m_id);
    }
    m_state.reset();
    m_id = 0;
}

NotificationCenter::NotificationCenter()
    : m_state(std::make_shared<NotificationCenterState>())
{
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

Observation NotificationCenter::addObserver(const QString& name, const void* object, Handler handler)
{
    std::lock_guard lock(m_state->mutex);
    const std::uint64_t id = m_state->nextId++;
    m_state->entries.emplace(id, NotificationCenterState::Entry{name, object, std::make_shared<Handler>(std::move(handler))});
    return Observation(m_state, id);
}

void NotificationCenter::post(const QString& name, const void* object, const QVariantMap& userInfo)
{
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification)
{
    if (isMainThread()) {
        deliver(notification);
        return;
    }
    std::weak_ptr<NotificationCenterState> weak = m_state;
    dispatchAsyncMain([this, weak, notification] {
        if (weak.lock())
            deliver(notification);
    });
}

void NotificationCenter::deliver(const Notification& notification)
{
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> handlers;
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto& [id, e] : m_state->entries)
            if ((e.name.isEmpty() || e.name == notification.name) && (!e.object || e.object == notification.object))
                handlers.emplace_back(id, e.handler);
    }
    for (const auto& [id, handler] : handlers) {
        // An observer removed by an earlier handler of this same post is skipped.
        bool stillObserving;
        {
            std::lock_guard lock(m_state->mutex);
            stillObserving = m_state->entries.count(id) > 0;
        }
        if (stillObserving)
            (*handler)(notification);
    }
}

} // namespace sm
