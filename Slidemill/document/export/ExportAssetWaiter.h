#pragma once
// Before an export draws anything, every asset of every slide (pictures,
// downloads, formulas) is asked of the asset cache and awaited, up to a
// time limit, so that the pages show what the screen would. What is still
// loading at the limit, or failed, or cannot be decoded, is drawn as a
// placeholder; problems() says which and why. An export may also wait page
// by page instead (settleSlide), so that the first pages are drawn while
// later formulas are still being typeset. Main thread.

#include "model/AssetInfo.h"

#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sm {

class AssetCache;
class SlidePresentation;

class ExportAssetWaiter {
public:
    ExportAssetWaiter(const SlidePresentation& presentation, AssetCache& cache);
    ~ExportAssetWaiter();

    // The distinct assets of all slides, in slide order (made afresh).
    std::vector<AssetInfo> assets() const;
    // Asks the cache for every asset.
    void start();
    std::size_t pendingCount() const;

    // Runs the event loop until every asset is done (it returns as the last
    // one completes), the time is up or shouldStop answers true (asked, with
    // tick, about ten times a second). True when every asset is done.
    bool wait(std::chrono::milliseconds timeout, const std::function<bool()>& shouldStop = {},
              const std::function<void(std::size_t pending)>& tick = {});

    // As wait, for the assets of one slide only and up to a point in time,
    // then settles them: a completion after this is not heard, so what
    // problems() says of them is what the slide's page is drawn with. The
    // problems of those of them settled now for the first time, in order.
    // pendingCount() no longer counts a settled asset.
    QStringList settleSlide(std::size_t slideIndex, std::chrono::steady_clock::time_point deadline,
                            const std::function<bool()>& shouldStop = {}, const std::function<void(std::size_t pending)>& tick = {});
    // The same for every asset not settled yet (those of slides without a
    // page).
    QStringList settleAll(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& shouldStop = {},
                          const std::function<void(std::size_t pending)>& tick = {});

    // One line per asset that is not there (still loading, or failed with
    // the reason when one is known) and per picture that is there but would
    // be drawn as a placeholder, with the reason (decoding it now, into the
    // cache drawing uses).
    QStringList problems() const;

private:
    // Runs the event loop until satisfied() answers true (asked again at
    // each completion), the deadline passes or shouldStop answers true.
    bool waitUntil(const std::function<bool()>& satisfied, std::chrono::steady_clock::time_point deadline,
                   const std::function<bool()>& shouldStop, const std::function<void(std::size_t)>& tick);
    QStringList settle(const std::vector<std::size_t>& indexes, std::chrono::steady_clock::time_point deadline,
                       const std::function<bool()>& shouldStop, const std::function<void(std::size_t)>& tick);
    // Slides past the one reached whose pictures are decoded ahead.
    static constexpr std::size_t PicturesDecodedAhead = 4;
    void decodePicturesAhead(std::size_t slideIndex);
    // The typeset formulas of the next slides, read on the cache's pool.
    void readFormulasAhead(std::size_t slideIndex);
    // The assets decodePicturesAhead and readFormulasAhead have looked for
    // already.
    std::vector<bool> m_lookedAhead;
    // What is wrong with the asset, if anything.
    std::optional<QString> problemOf(std::size_t index) const;

    const SlidePresentation& m_presentation;
    AssetCache& m_cache;
    // Where each distinct asset is first named: a deck of many pictures would
    // otherwise hold each one's URL for the whole export. The assets of a
    // slide with a formula depend on its stylesheet and are kept instead.
    struct ListedAsset {
        std::size_t slide = 0;
        std::uint32_t position : 31 = 0;
        std::uint32_t picture : 1 = 0;
        std::int32_t kept = -1; // in m_keptAssets
    };
    std::vector<ListedAsset> m_assets;
    std::vector<AssetInfo> m_keptAssets;
    AssetInfo assetAt(std::size_t index) const;
    // The indexes in m_assets of slide i's assets are m_slideAssetIndexes
    // from m_slideAssetStarts[i] to m_slideAssetStarts[i + 1]: two flat
    // lists rather than a list per slide, as a deck may have many slides.
    std::vector<std::size_t> slideAssetIndexes(std::size_t slideIndex) const;
    std::size_t slidesWithAssetLists() const { return m_slideAssetStarts.empty() ? 0 : m_slideAssetStarts.size() - 1; }
    std::vector<std::size_t> m_slideAssetStarts;
    std::vector<std::size_t> m_slideAssetIndexes;
    struct Progress;
    // Shared with the cache's handlers, which may outlive the waiter.
    std::shared_ptr<Progress> m_progress;
};

} // namespace sm
