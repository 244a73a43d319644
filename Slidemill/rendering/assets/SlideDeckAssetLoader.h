#pragma once
// Loads the assets of a whole deck, one SlideAssetLoader per distinct slide
// (equal slides share one), and announces every change of a slide's progress
// as a notification naming the first of its equal slides. Main thread only.

#include "model/SlideDeck.h"
#include "rendering/assets/SlideAssetLoader.h"
#include "themes/Theme.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace sm {

class AssetCache;
class NotificationCenter;

class SlideDeckAssetLoader : public SlideAssetLoaderDelegate {
public:
    // Posted with the slide as object and {"progress": its fraction as a double}.
    static constexpr const char* progressNotification = "SlideAssetDownloadProgressNotification";
    static constexpr const char* progressKey = "progress";

    // Loads nothing yet.
    SlideDeckAssetLoader(SlideDeckPtr deck, Theme::Ptr theme);
    SlideDeckAssetLoader(SlideDeckPtr deck, Theme::Ptr theme, AssetCache& cache, NotificationCenter& notifications);
    ~SlideDeckAssetLoader() override;
    SlideDeckAssetLoader(const SlideDeckAssetLoader&) = delete;
    SlideDeckAssetLoader& operator=(const SlideDeckAssetLoader&) = delete;

    // Creates a loader for every slide that has none yet, in order.
    void loadAllAssets();
    // The slide's fraction; 0 when it has no loader.
    float fractionCompletedForSlide(const Slide& slide) const;
    // The loader of the slide or of an equal one.
    std::shared_ptr<SlideAssetLoader> loaderForSlide(const Slide& slide) const;
    std::size_t loaderCount() const;

    void slideAssetLoaderDidChangeProgress(SlideAssetLoader& loader, double fraction) override;

private:
    SlideDeckPtr m_deck;
    Theme::Ptr m_theme;
    AssetCache& m_cache;
    NotificationCenter& m_notifications;
    // By slide hash; equal slides end in the same bucket.
    std::unordered_map<Hash, std::vector<std::shared_ptr<SlideAssetLoader>>> m_loaders;
};

} // namespace sm
