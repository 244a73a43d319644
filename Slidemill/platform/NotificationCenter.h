#pragma once
// Named notifications with a user-information map, delivered on the main
// thread: a post from the main thread reaches observers before post()
// returns; a post from another thread is queued to the main thread.
//
// An observation lasts as long as the Observation object that addObserver()
// returns; destroying it (or calling reset()) ends it.

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sm {

struct Notification {
    QString name;
    // The poster, compared by identity only; may be null.
    const void* object = nullptr;
    QVariantMap userInfo;
};

class NotificationCenter;

class Observation {
public:
    Observation() = default;
    Observation(Observation&& other) noexcept
        : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0)) {}
    // Assigning over an active observation ends it first.
    Observation& operator=(Observation&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_state = std::move(other.m_state);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation() { reset(); }

    void reset();
    bool isActive() const { return m_id != 0; }

private:
    friend class NotificationCenter;
    Observation(std::weak_ptr<struct NotificationCenterState> state, std::uint64_t id)
        : m_state(std::move(state)), m_id(id) {}
    std::weak_ptr<struct NotificationCenterState> m_state;
    std::uint64_t m_id = 0;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    // The process-wide centre.
    static NotificationCenter& defaultCenter();

    // Observes notifications of that name (every name when empty) from that
    // object (any object when null).
    [[nodiscard]] Observation addObserver(const QString& name, const void* object, Handler handler);
    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

private:
    void deliver(const Notification& notification);
    std::shared_ptr<NotificationCenterState> m_state;
};

} // namespace sm
