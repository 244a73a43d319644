#pragma once
// The user's settings: values the user (or the program on their behalf) has
// set, kept in an INI file under the XDG configuration folder, over defaults
// that the program registers at start-up. Registered defaults live only in
// memory and are never written; a stored value always wins over them.

#include <QObject>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <mutex>

namespace sm {

class UserDefaults : public QObject {
    Q_OBJECT
public:
    // Settings stored in the given INI file.
    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);
    ~UserDefaults() override;

    // The process-wide settings: "$XDG_CONFIG_HOME/Slidemill/Slidemill.conf".
    static UserDefaults& standard();
    static QString standardFilePath();

    // Adds (or replaces) registered defaults; never written to disk.
    void registerDefaults(const QVariantMap& defaults);

    // The stored value, else the registered default, else an invalid variant.
    QVariant value(const QString& key) const;
    bool hasStoredValue(const QString& key) const;

    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    QVariantMap dictionaryForKey(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key);
    // Writes pending changes to disk now. The file is replaced whole or not
    // at all; false when it could not be written (a full disk), and then the
    // changes stay pending for the next write.
    bool synchronize();
    // The room the next write claims before it writes: the file's size now
    // plus, for each key set since the last write, the most its value can
    // take. A key set many times counts once, at its latest value.
    qint64 spaceNeededForWrite() const;

signals:
    void valueChanged(const QString& key);

protected:
    // Routes the store's own deferred writes through synchronize().
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reserveSpaceForWrite() const;

    mutable std::recursive_mutex m_mutex;
    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
    // The keys set since the last write.
    QSet<QString> m_pendingKeys;
    // Changes not yet written.
    bool m_dirty = false;
};

} // namespace sm
