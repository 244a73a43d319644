/*
 * Tracks the current Services object through one atomic pointer, with each object holding the one
 * it replaced, and guards the highlighting that threads share.
 */
#include "foundation/Services.h"

#include <atomic>

namespace sm {

namespace {
std::atomic<Services*> currentServices{nullptr};
} // namespace

Services::Services()
    : m_previous(currentServices.exchange(this))
{
}

Services::~Services()
{
    Services* expected = this;
    // Puts the previous object back only if this one is still current.
    currentServices.compare_exchange_strong(expected, m_previous);
}

std::shared_ptr<const CodeHighlighting> Services::codeHighlighting() const
{
    const std::lock_guard lock(m_codeHighlightingMutex);
    // The caller's copy keeps the highlighting alive if another is set meanwhile.
    return m_codeHighlighting;
}

void Services::setCodeHighlighting(std::shared_ptr<const CodeHighlighting> highlighting)
{
    const std::lock_guard lock(m_codeHighlightingMutex);
    m_codeHighlighting = std::move(highlighting);
}

Services& Services::current()
{
    if (Services* services = currentServices.load())
        return *services;
    // Never destroyed: without a main of ours nothing says when the run ends.
    static Services* const kept = new Services;
    // Its constructor has made it current, so later calls return above.
    return *kept;
}

} // namespace sm
