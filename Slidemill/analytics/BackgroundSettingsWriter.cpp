/*
 * Passes values to a one-thread pool through a single waiting slot. write() fills the slot and
 * starts run() only when no loop is going; run() empties the slot until it finds nothing there.
 * Both change m_running under the mutex, so a new value is either seen by the loop or starts
 * another.
 */
#include "analytics/BackgroundSettingsWriter.h"

#include "platform/UserDefaults.h"

namespace sm {

BackgroundSettingsWriter::BackgroundSettingsWriter(UserDefaults& settings, QString key, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_key(std::move(key))
{
    m_pool.setMaxThreadCount(1);
}

// The wait belongs in the body: m_mutex and m_waiting are declared after m_pool, so they would be
// gone before the pool's own destructor waited for run().
BackgroundSettingsWriter::~BackgroundSettingsWriter() { m_pool.waitForDone(); }

bool BackgroundSettingsWriter::idle() const
{
    std::lock_guard lock(m_mutex);
    return !m_running && !m_waiting;
}

void BackgroundSettingsWriter::write(std::function<QVariant()> makeValue, quint64 tag)
{
    std::lock_guard lock(m_mutex);
    m_waiting = std::make_pair(std::move(makeValue), tag);
    if (m_running)
        return;
    m_running = true;
    m_pool.start([this] { run(); });
}

void BackgroundSettingsWriter::run()
{
    for (;;) {
        std::pair<std::function<QVariant()>, quint64> next;
        {
            std::lock_guard lock(m_mutex);
            if (!m_waiting) {
                m_running = false;
                return;
            }
            next = std::move(*m_waiting);
            m_waiting.reset();
        }
        // Runs without the lock, so write() does not block on the file.
        m_settings.setValue(m_key, next.first());
        const bool stored = m_settings.synchronize();
        const quint64 tag = next.second;
        QMetaObject::invokeMethod(
            this, [this, tag, stored] { emit written(tag, stored); }, Qt::QueuedConnection);
    }
}

} // namespace sm
