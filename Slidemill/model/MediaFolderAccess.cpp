/*
 * Hands both calls to the one shared folder-access service, so neither function holds state here.
 */
#include "model/MediaFolderAccess.h"

#include "foundation/SandboxURLAccess.h"

namespace sm {

void startAccessingMediaURL(const QUrl& url)
{
    SandboxURLAccess::sharedInstance().startAccessingURL(url);
}

void stopAccessingMediaURL(const QUrl& url)
{
    SandboxURLAccess::sharedInstance().stopAccessingURL(url);
}

} // namespace sm
