#pragma once
// Writes one settings value on a worker thread, so that the main thread does
// not wait for the settings file to be rewritten (with a thousand queued
// records that takes tens of milliseconds). Writes are coalesced: a value
// handed over while another is being written replaces any value still
// waiting, and only the newest is written. Each finished write is reported
// on the owner's thread with the tag it was handed over with; a replaced
// value is not reported (with rising tags, a report covers every earlier one).

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVariant>

#include <functional>
#include <mutex>
#include <optional>

namespace sm {

class UserDefaults;

class BackgroundSettingsWriter : public QObject {
    Q_OBJECT
public:
    // The settings must outlive the writer.
    BackgroundSettingsWriter(UserDefaults& settings, QString key, QObject* parent = nullptr);
    // Waits for the write in progress and the one waiting.
    ~BackgroundSettingsWriter() override;

    // The value is made on the worker thread, from what the function holds.
    void write(std::function<QVariant()> makeValue, quint64 tag);
    bool idle() const;

signals:
    // stored: false when the settings file could not be written.
    void written(quint64 tag, bool stored);

private:
    void run();

    UserDefaults& m_settings;
    const QString m_key;
    QThreadPool m_pool;

    mutable std::mutex m_mutex;
    std::optional<std::pair<std::function<QVariant()>, quint64>> m_waiting;
    bool m_running = false;
};

} // namespace sm
