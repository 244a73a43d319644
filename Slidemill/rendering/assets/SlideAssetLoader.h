#pragma once
// Loads the assets of one slide through the asset cache and keeps the last
// progress of each, from which the slide's fraction completed follows. The
// local files the assets come from are watched, one watcher per file from
// the end of that file's own load; a change drops the watcher, loads the
// slide's assets again and, once the file has loaded anew, watches it again.
// Stored progress survives a reload, so the fraction never falls back.
// Main thread only.

#include "foundation/FileWatcher.h"
#include "model/AssetInfo.h"
#include "model/Slide.h"
#include "themes/Theme.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace sm {

class AssetCache;
class SlideAssetLoader;

class SlideAssetLoaderDelegate {
public:
    virtual ~SlideAssetLoaderDelegate() = default;
    virtual void slideAssetLoaderDidChangeProgress(SlideAssetLoader& loader, double fraction) = 0;
};

class SlideAssetLoader : public FileWatcherDelegate, public std::enable_shared_from_this<SlideAssetLoader> {
public:
    // A loader that has already asked for every asset; assets found complete
    // meanwhile are stored but reach no delegate.
    static std::shared_ptr<SlideAssetLoader> create(SlidePtr slide, Theme::StylesheetPtr stylesheet, AssetCache& cache);
    ~SlideAssetLoader() override;

    const SlidePtr& slide() const { return m_slide; }
    // Not owned; the owner clears it before it goes.
    void setDelegate(SlideAssetLoaderDelegate* delegate) { m_delegate = delegate; }

    // Requests every asset of the slide.
    void loadAssets();
    // The slide's assets, computed anew from its stylesheet.
    std::vector<AssetInfo> assetInfos() const;
    // The mean of the assets' last progress (0 for none yet); 0 without assets.
    float fractionCompleted() const;
    std::size_t watcherCount() const { return m_watchers.size(); }

    void fileWatcherDidDetectChange(FileWatcher& watcher) override;

    SlideAssetLoader(SlidePtr slide, Theme::StylesheetPtr stylesheet, AssetCache& cache);

private:
    void assetDidReport(const AssetInfo& asset, double progress);
    double& progressOf(const AssetInfo& asset);

    SlidePtr m_slide;
    Theme::StylesheetPtr m_stylesheet;
    AssetCache& m_cache;
    SlideAssetLoaderDelegate* m_delegate = nullptr;
    std::vector<std::pair<AssetInfo, double>> m_progressValues; // a slide has few assets
    std::map<QString, std::unique_ptr<FileWatcher>> m_watchers; // by watched path
};

} // namespace sm
