#include "views/WebVideoEngine.h"

#include "foundation/MainThread.h"

#include <QWebEngineProfile>

namespace sm {

namespace {
QWebEngineProfile*& profileSlot()
{
    static QWebEngineProfile* profile = nullptr;
    return profile;
}
} // namespace

QWebEngineProfile* webVideoProfile()
{
    AssertMainThread();
    QWebEngineProfile*& profile = profileSlot();
    if (!profile) {
        // A profile without a storage name is off the record. It has no
        // parent: the pages made with it must all go first.
        profile = new QWebEngineProfile();
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return profile;
}

bool webVideoProfileExists()
{
    return profileSlot() != nullptr;
}

} // namespace sm
