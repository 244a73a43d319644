/*
 * Keeps one process-wide highlighter behind a mutex. A caller gets its own shared reference, so
 * registering another highlighter, or null, does not destroy one still in use.
 */
#include "model/CodeHighlighting.h"

#include <mutex>

namespace sm {

namespace {
std::mutex& registrationMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const CodeHighlighting>& registered()
{
    static std::shared_ptr<const CodeHighlighting> highlighting;
    return highlighting;
}
} // namespace

std::shared_ptr<const CodeHighlighting> CodeHighlighting::shared()
{
    const std::lock_guard lock(registrationMutex());
    return registered();
}

void CodeHighlighting::registerShared(std::shared_ptr<const CodeHighlighting> highlighting)
{
    const std::lock_guard lock(registrationMutex());
    registered() = std::move(highlighting);
}

} // namespace sm
