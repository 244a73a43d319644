/*
 * Requests a slide's assets from the cache and folds each report into one stored value per asset,
 * from which the delegate gets a single fraction. The callbacks hold the loader weakly, so a
 * request in flight does not keep it alive. A local file that has reached 1.0 gets a watcher, and
 * a change seen by that watcher starts the whole round again.
 */
#include "rendering/assets/SlideAssetLoader.h"

#include "rendering/assets/AssetCache.h"
#include "themes/StylesheetRenderingContext.h"

namespace sm {

SlideAssetLoader::SlideAssetLoader(SlidePtr slide, Theme::StylesheetPtr stylesheet, AssetCache& cache)
    : m_slide(std::move(slide))
    , m_stylesheet(std::move(stylesheet))
    , m_cache(cache)
{
}

SlideAssetLoader::~SlideAssetLoader() = default;

std::shared_ptr<SlideAssetLoader> SlideAssetLoader::create(SlidePtr slide, Theme::StylesheetPtr stylesheet,
                                                           AssetCache& cache)
{
    // Loading cannot start in the constructor: weak_from_this() is empty until a shared_ptr owns
    // the object, and the callbacks would then never find the loader.
    auto loader = std::make_shared<SlideAssetLoader>(std::move(slide), std::move(stylesheet), cache);
    loader->loadAssets();
    return loader;
}

std::vector<AssetInfo> SlideAssetLoader::assetInfos() const
{
    if (!m_slide)
        return {};
    // Formula assets carry the text colour, so the stylesheet matters.
    const auto context = StylesheetRenderingContext::contextWithStylesheet(m_stylesheet, std::nullopt, std::nullopt);
    return m_slide->assetInfosWithContext(context.get());
}

void SlideAssetLoader::loadAssets()
{
    const std::weak_ptr<SlideAssetLoader> weak = weak_from_this();
    for (const AssetInfo& asset : assetInfos()) {
        m_cache.cacheAsset(asset, [weak, asset](double progress) {
            if (const auto loader = weak.lock())
                loader->assetDidReport(asset, progress);
        });
    }
}

// The reference points into a vector that may grow on the next call for a new asset, so use it at
// once and do not keep it.
double& SlideAssetLoader::progressOf(const AssetInfo& asset)
{
    for (auto& [info, value] : m_progressValues)
        if (info == asset)
            return value;
    return m_progressValues.emplace_back(asset, 0.0).second;
}

float SlideAssetLoader::fractionCompleted() const
{
    // The divisor is the current asset list, not the stored values: with four assets at 1.0, 1.0,
    // 0.5 and no report yet, the result is 2.5 / 4 = 0.625. Values of assets the slide no longer
    // lists are ignored.
    const auto assets = assetInfos();
    if (assets.empty())
        return 0.0f;
    float sum = 0.0f;
    for (const AssetInfo& asset : assets) {
        for (const auto& [info, value] : m_progressValues) {
            if (info == asset) {
                sum += float(value);
                break;
            }
        }
    }
    return sum / float(assets.size());
}

void SlideAssetLoader::assetDidReport(const AssetInfo& asset, double progress)
{
    progressOf(asset) = progress;
    if (m_delegate)
        m_delegate->slideAssetLoaderDidChangeProgress(*this, fractionCompleted());
    if (progress == 1.0 && asset.isFileAsset()) {
        const QString path = asset.url().toLocalFile();
        // Two assets from one file, or a repeated final report, share the watcher already there.
        if (!m_watchers.contains(path)) {
            auto watcher = std::make_unique<FileWatcher>(asset.url());
            watcher->setDelegate(weak_from_this());
            m_watchers.emplace(path, std::move(watcher));
        }
    }
}

void SlideAssetLoader::fileWatcherDidDetectChange(FileWatcher& watcher)
{
    // The pointer comparison drops a late report from a watcher that has already been replaced
    // under the same path.
    const auto found = m_watchers.find(watcher.url().toLocalFile());
    if (found == m_watchers.end() || found->second.get() != &watcher)
        return;
    // The watcher is reporting from inside itself: let it go afterwards.
    found->second.release()->deleteLater();
    m_watchers.erase(found);
    // Comes after the erase, because an asset that completes at once needs its path free to get a
    // new watcher.
    loadAssets();
}

} // namespace sm
