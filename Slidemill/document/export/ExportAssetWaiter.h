#pragma once
// Before an export draws anything, every asset of every slide (pictures,
// downloads, formulas) is asked of the asset cache and awaited, up to a
// time limit, so that the pages show what the screen would. What is still
// loading at the limit, or failed, is drawn as a placeholder; problems()
// says which and why. Main thread.

#include "model/AssetInfo.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace sm {

class AssetCache;
class SlidePresentation;

class ExportAssetWaiter {
public:
    ExportAssetWaiter(const SlidePresentation& presentation, AssetCache& cache);
    ~ExportAssetWaiter();

    // The distinct assets of all slides, in slide order.
    const std::vector<AssetInfo>& assets() const { return m_assets; }
    // Asks the cache for every asset.
    void start();
    std::size_t pendingCount() const;

    // Runs the event loop until every asset is done (it returns as the last
    // one completes), the time is up or shouldStop answers true (asked, with
    // tick, about ten times a second). True when every asset is done.
    bool wait(std::chrono::milliseconds timeout, const std::function<bool()>& shouldStop = {},
              const std::function<void(std::size_t pending)>& tick = {});

    // One line per asset that is not there: still loading, or failed with
    // the reason when one is known.
    QStringList problems() const;

private:
    const SlidePresentation& m_presentation;
    AssetCache& m_cache;
    std::vector<AssetInfo> m_assets;
    struct Progress;
    // Shared with the cache's handlers, which may outlive the waiter.
    std::shared_ptr<Progress> m_progress;
};

} // namespace sm
