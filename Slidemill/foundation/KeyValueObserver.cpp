/*
 * Ties a property to a reaction through Qt's meta-object system, by names looked up at run time. A
 * constructor stores its arguments, observe() connects the property's notify signal to
 * performAction(), and the optional first call follows. From then on each signal runs
 * performAction(), which calls either the stored callback or the named method of the target. Names
 * that do not resolve are compile-time invisible: a bad property is logged, a bad method is passed
 * over silently.
 */
#include "foundation/KeyValueObserver.h"

#include "platform/Log.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace sm {

std::unique_ptr<KeyValueObserver> KeyValueObserver::observerWithObject(QObject* object, const QString& keyPath,
                                                                       QObject* target, const char* method)
{
    return std::make_unique<KeyValueObserver>(object, keyPath, target, method, false);
}

std::unique_ptr<KeyValueObserver> KeyValueObserver::initialCallObserverWithObject(QObject* object,
                                                                                  const QString& keyPath,
                                                                                  QObject* target,
                                                                                  const char* method)
{
    return std::make_unique<KeyValueObserver>(object, keyPath, target, method, true);
}

std::unique_ptr<KeyValueObserver> KeyValueObserver::observerWithObject(QObject* object, const QString& keyPath,
                                                                       QObject* target, std::function<void()> action,
                                                                       bool initialCall)
{
    return std::make_unique<KeyValueObserver>(object, keyPath, target, std::move(action), initialCall);
}

// m_hasTarget remembers whether a target was given at all, because a QPointer reads null both when
// it never had an object and when that object was destroyed. The initial call does not depend on
// observe() succeeding: it is made even for a property that cannot be observed.
KeyValueObserver::KeyValueObserver(QObject* object, const QString& keyPath, QObject* target, const char* method,
                                   bool initialCall)
    : m_object(object)
    , m_keyPath(keyPath)
    , m_target(target)
    , m_hasTarget(target != nullptr)
    , m_method(method ? QByteArray(method) : QByteArray())
{
    observe();
    if (initialCall)
        performAction();
}

KeyValueObserver::KeyValueObserver(QObject* object, const QString& keyPath, QObject* target,
                                   std::function<void()> action, bool initialCall)
    : m_object(object)
    , m_keyPath(keyPath)
    , m_target(target)
    , m_hasTarget(target != nullptr)
    , m_action(std::move(action))
{
    observe();
    if (initialCall)
        performAction();
}

KeyValueObserver::~KeyValueObserver()
{
    if (m_connection)
        QObject::disconnect(m_connection);
}

// Each early return leaves m_connection empty, which is what isObserving() reports.
void KeyValueObserver::observe()
{
    if (!m_object)
        return;
    const QMetaObject* meta = m_object->metaObject();
    // The key is looked up as one property name; a dotted path such as "a.b" is not followed from
    // object to object.
    const int index = meta->indexOfProperty(m_keyPath.toUtf8().constData());
    if (index < 0) {
        logWarning(QStringLiteral("KeyValueObserver: %1 has no property \"%2\"")
                       .arg(QString::fromLatin1(meta->className()), m_keyPath));
        return;
    }
    const QMetaProperty property = meta->property(index);
    // Read once, as the observation starts (the value is not used).
    (void)property.read(m_object);
    if (!property.hasNotifySignal()) {
        logWarning(QStringLiteral("KeyValueObserver: property \"%1\" of %2 has no change signal")
                       .arg(m_keyPath, QString::fromLatin1(meta->className())));
        return;
    }
    // The slot is found by its signature text, so renaming performAction() or giving it a
    // parameter breaks the observation without a compile error.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("performAction()"));
    // A direct connection runs the slot inside the emit, before the code that changed the property
    // carries on.
    m_connection = QObject::connect(m_object, property.notifySignal(), this, slot, Qt::DirectConnection);
}

void KeyValueObserver::performAction()
{
    if (m_hasTarget && !m_target)
        return; // the target has gone
    // A callback takes precedence over a method name. It also runs when no target was given, while
    // the method form below needs a live target.
    if (m_action) {
        m_action();
        return;
    }
    if (!m_target || m_method.isEmpty())
        return;
    const QMetaObject* meta = m_target->metaObject();
    // "slideChanged" becomes "slideChanged()", while a name that already has a parenthesis is
    // kept. Normalising then removes spaces that would defeat the exact comparison.
    const QByteArray signature = m_method.contains('(') ? m_method : m_method + "()";
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
    if (index < 0)
        return; // the target does not respond to it
    meta->method(index).invoke(m_target, Qt::DirectConnection);
}

} // namespace sm
