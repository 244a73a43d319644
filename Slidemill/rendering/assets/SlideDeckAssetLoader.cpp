/*
 * Gives each distinct slide of a deck its own loader and turns that loader's progress calls into
 * notifications. Loaders sit in buckets by slide hash and equality decides within a bucket;
 * loading and progress queries share this one lookup. The object is the delegate of the loaders it
 * creates and detaches itself from them when it is destroyed.
 */
#include "rendering/assets/SlideDeckAssetLoader.h"

#include "foundation/Services.h"
#include "platform/NotificationCenter.h"
#include "rendering/assets/AssetCache.h"

namespace sm {

SlideDeckAssetLoader::SlideDeckAssetLoader(SlideDeckPtr deck, Theme::Ptr theme)
    : SlideDeckAssetLoader(std::move(deck), std::move(theme), Services::current().assetCache(),
                           NotificationCenter::defaultCenter())
{
}

SlideDeckAssetLoader::SlideDeckAssetLoader(SlideDeckPtr deck, Theme::Ptr theme, AssetCache& cache,
                                           NotificationCenter& notifications)
    : m_deck(std::move(deck))
    , m_theme(std::move(theme))
    , m_cache(cache)
    , m_notifications(notifications)
{
}

SlideDeckAssetLoader::~SlideDeckAssetLoader()
{
    // loaderForSlide() hands out shared pointers, so a loader may outlive this object and would
    // otherwise report to a dangling delegate.
    for (auto& [hash, loaders] : m_loaders)
        for (auto& loader : loaders)
            loader->setDelegate(nullptr);
}

std::shared_ptr<SlideAssetLoader> SlideDeckAssetLoader::loaderForSlide(const Slide& slide) const
{
    const auto bucket = m_loaders.find(slide.hash());
    if (bucket == m_loaders.end())
        return nullptr;
    // Different slides can have the same hash, so being in the bucket is not enough.
    for (const auto& loader : bucket->second)
        if (*loader->slide() == slide)
            return loader;
    return nullptr;
}

std::size_t SlideDeckAssetLoader::loaderCount() const
{
    // Adds up bucket sizes, since the map's own size would count colliding slides as one.
    std::size_t count = 0;
    for (const auto& [hash, loaders] : m_loaders)
        count += loaders.size();
    return count;
}

void SlideDeckAssetLoader::loadAllAssets()
{
    if (!m_deck)
        return;
    for (const SlidePtr& slide : m_deck->slides()) {
        // Checking before each creation covers repeats within the deck and repeated calls: slides
        // A, B and a copy of A give two loaders, and a second call adds loaders just for slides
        // that are new by then.
        if (!slide || loaderForSlide(*slide))
            continue;
        // The stylesheet is the one for the first of several equal slides; without a theme the
        // loader gets a null one.
        const auto stylesheet = m_theme ? m_theme->stylesheetForSlide(slide.get()) : nullptr;
        auto loader = SlideAssetLoader::create(slide, stylesheet, m_cache);
        // Only now: what completed while the loader was made is not announced.
        loader->setDelegate(this);
        m_loaders[slide->hash()].push_back(std::move(loader));
    }
}

float SlideDeckAssetLoader::fractionCompletedForSlide(const Slide& slide) const
{
    const auto loader = loaderForSlide(slide);
    return loader ? loader->fractionCompleted() : 0.0f;
}

void SlideDeckAssetLoader::slideAssetLoaderDidChangeProgress(SlideAssetLoader& loader, double fraction)
{
    m_notifications.post(QString::fromLatin1(progressNotification), loader.slide().get(),
                         {{QString::fromLatin1(progressKey), fraction}});
}

} // namespace sm
