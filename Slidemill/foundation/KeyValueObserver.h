#pragma once
// One observation of one property of one QObject: on every change (the
// property's notify signal) it calls one method of a target. The
// observation lasts exactly as long as the KeyValueObserver object: keep it
// in a member (slideObserver, themeObserver, ...) and drop it to stop.
//
// The observed object and the target are held weakly (QPointer): when either
// has gone, a change does nothing. A target without the named method makes
// changes do nothing too. Changes arrive on the thread that changes the
// property (the main thread in this program).
//
// The key is a property name with a NOTIFY signal; a property without one
// (or no such property) cannot be observed: the observer is inert and the
// failure is logged as a warning.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace sm {

class KeyValueObserver : public QObject {
    Q_OBJECT
public:
    // Calls the target's method (an invokable method or slot taking no
    // argument, named without parentheses: "slideChanged") after every
    // change; not at creation.
    static std::unique_ptr<KeyValueObserver> observerWithObject(QObject* object, const QString& keyPath,
                                                                QObject* target, const char* method);
    // The same, and calls the method once before returning.
    static std::unique_ptr<KeyValueObserver> initialCallObserverWithObject(QObject* object, const QString& keyPath,
                                                                           QObject* target, const char* method);
    // A callback instead of a method; `target` is the callback's owner: once
    // it is gone the callback is not called. A null target never expires.
    static std::unique_ptr<KeyValueObserver> observerWithObject(QObject* object, const QString& keyPath,
                                                                QObject* target, std::function<void()> action,
                                                                bool initialCall = false);

    KeyValueObserver(QObject* object, const QString& keyPath, QObject* target, const char* method, bool initialCall);
    KeyValueObserver(QObject* object, const QString& keyPath, QObject* target, std::function<void()> action,
                     bool initialCall);
    ~KeyValueObserver() override;

    QObject* observedObject() const { return m_object.data(); }
    const QString& keyPath() const { return m_keyPath; }
    QObject* target() const { return m_target.data(); }
    const QByteArray& method() const { return m_method; }
    // False when the property could not be observed.
    bool isObserving() const { return bool(m_connection); }

public slots:
    // Calls the method on the target when the target still exists and has it.
    void performAction();

private:
    void observe();

    QPointer<QObject> m_object;
    QString m_keyPath;
    QPointer<QObject> m_target;
    bool m_hasTarget = false;
    QByteArray m_method;
    std::function<void()> m_action;
    QMetaObject::Connection m_connection;
};

} // namespace sm
