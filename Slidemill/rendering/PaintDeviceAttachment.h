#pragma once
// Ties an object to the paint device it serves, so that code which only
// sees a painter (element views drawing a slide) can find it: the PDF
// writer's text record and its picture stand-ins. One object of a kind per
// device; the tie ends when the object detaches or is destroyed. Safe to
// use from any thread.

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

class QPaintDevice;

namespace sm {

template <typename Owner>
class PaintDeviceAttachment {
public:
    explicit PaintDeviceAttachment(Owner* owner)
        : m_owner(owner)
    {
    }
    PaintDeviceAttachment(const PaintDeviceAttachment&) = delete;
    PaintDeviceAttachment& operator=(const PaintDeviceAttachment&) = delete;
    ~PaintDeviceAttachment() { detach(); }

    void attach(QPaintDevice* device)
    {
        detach();
        Registry& all = registry();
        QMutexLocker lock(&all.mutex);
        all.owners.insert(device, m_owner);
        m_device = device;
    }

    void detach()
    {
        if (!m_device)
            return;
        Registry& all = registry();
        QMutexLocker lock(&all.mutex);
        if (all.owners.value(m_device) == m_owner)
            all.owners.remove(m_device);
        m_device = nullptr;
    }

    // The object of this kind attached to the device; null when none is.
    static Owner* attachedTo(const QPaintDevice* device)
    {
        Registry& all = registry();
        QMutexLocker lock(&all.mutex);
        return all.owners.value(device);
    }

private:
    struct Registry {
        QMutex mutex;
        QHash<const QPaintDevice*, Owner*> owners;
    };
    static Registry& registry()
    {
        static Registry shared;
        return shared;
    }

    Owner* m_owner;
    QPaintDevice* m_device = nullptr;
};

} // namespace sm
