#include "platform/UserDefaults.h"

#include <QDataStream>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <fcntl.h>

namespace {

// The most bytes a value can take in the file: text may be escaped to four
// bytes a character, other values are written as escaped binary.
qint64 writtenSizeBound(const QString& key, const QVariant& value)
{
    qint64 size = 4 * (key.size() + 8);
    switch (value.typeId()) {
    case QMetaType::QString: return size + 4 * value.toString().size();
    case QMetaType::QByteArray: return size + 4 * value.toByteArray().size() + 16;
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        return size + 4 * bytes.size() + 16;
    }
    }
}

} // namespace

namespace sm {

UserDefaults::UserDefaults(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    m_settings->installEventFilter(this);
}

UserDefaults::~UserDefaults()
{
    // The store writes pending changes when destroyed, without first making
    // sure they fit; when they do not, it is not destroyed (the process is
    // ending) so that the file on disk stays whole.
    if (!synchronize())
        (void)m_settings.release();
}

bool UserDefaults::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_settings.get() && event->type() == QEvent::UpdateRequest) {
        std::lock_guard lock(m_mutex);
        if (m_dirty)
            synchronize();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QString UserDefaults::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Slidemill/Slidemill.conf");
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults* defaults = new UserDefaults(standardFilePath());
    return *defaults;
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    std::lock_guard lock(m_mutex);
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariant UserDefaults::value(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    if (m_settings->contains(key))
        return m_settings->value(key);
    return m_registered.value(key);
}

bool UserDefaults::hasStoredValue(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_settings->contains(key);
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString) {
        // INI files hand back text: "true", "yes" or a number other than 0 is true.
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("yes") || s.toLongLong() != 0;
    }
    return v.toBool();
}

qint64 UserDefaults::integerForKey(const QString& key) const { return value(key).toLongLong(); }
double UserDefaults::doubleForKey(const QString& key) const { return value(key).toDouble(); }
QString UserDefaults::stringForKey(const QString& key) const { return value(key).toString(); }
QVariantMap UserDefaults::dictionaryForKey(const QString& key) const { return value(key).toMap(); }

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    {
        std::lock_guard lock(m_mutex);
        m_settings->setValue(key, value);
        m_pendingKeys.insert(key);
        m_dirty = true;
    }
    emit valueChanged(key);
}

void UserDefaults::removeValue(const QString& key)
{
    {
        std::lock_guard lock(m_mutex);
        m_settings->remove(key);
        m_dirty = true;
    }
    emit valueChanged(key);
}

qint64 UserDefaults::spaceNeededForWrite() const
{
    std::lock_guard lock(m_mutex);
    const QFileInfo target(m_settings->fileName());
    qint64 needed = target.exists() ? target.size() : 0;
    for (const QString& key : m_pendingKeys)
        if (m_settings->contains(key))
            needed += writtenSizeBound(key, m_settings->value(key));
    return needed;
}

bool UserDefaults::reserveSpaceForWrite() const
{
    // The settings are written to a new file that then replaces the old one,
    // but a write that fails part-way (a full disk) can still put a cut-off
    // file in place. So the room for the new file is claimed first, in a
    // scratch file beside it; without that room nothing is written.
    const QFileInfo target(m_settings->fileName());
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    QTemporaryFile scratch(target.absoluteFilePath() + QStringLiteral(".space-XXXXXX"));
    if (!scratch.open())
        return false;
    const qint64 needed = spaceNeededForWrite();
    if (::fallocate(scratch.handle(), 0, 0, off_t(needed)) == 0)
        return true;
    // File systems without preallocation get the plain write.
    return errno != ENOSPC && errno != EFBIG && errno != EDQUOT;
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(m_mutex);
    if (!m_pendingKeys.isEmpty() && !reserveSpaceForWrite())
        return false; // the changes stay pending for the next write
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return false;
    m_pendingKeys.clear();
    m_dirty = false;
    return true;
}

} // namespace sm
