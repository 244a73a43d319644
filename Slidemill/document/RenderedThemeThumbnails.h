#pragma once
// The pictures of the theme picker, drawn from the program's own sample
// talk (Assets/theme-sample/sample.md): each theme and colour scheme shows
// that talk's slides at 16:9, drawn at the reference size straight into
// 362 x 204 pixels, exactly as the regression export draws a talk at that
// output size, under the same file names ("<theme>-<scheme>-<NN>@2x.png").
//
// A picture is looked for, in order: a file shipped among the resources
// (Theme::thumbnailAtIndex), the memory cache (limited by bytes), the disk
// cache ($XDG_CACHE_HOME/Slidemill/ThemeThumbnails/<version>/), and only then
// drawn and written to both caches. Custom themes have no shipped files and
// are kept on disk under a hash of their parsed stylesheet, so an edited
// theme gets new pictures; their memory entries go when the theme list
// changes.
//
// Posters are asked for by every tile at once, so a missing poster is drawn
// later, one per turn of the event loop (posterThumbnailRendered tells
// when); the other pictures are drawn when asked for. The picture slide
// needs the sample's picture from the asset cache: until that has arrived
// its pictures are drawn without it and not kept.
//
// Main thread only.

#include "document/ThemeThumbnailProvider.h"
#include "platform/NotificationCenter.h"
#include "themes/Theme.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace sm {

class ExportAssetWaiter;
class SlidePresentation;

class RenderedThemeThumbnails : public QObject {
    Q_OBJECT
public:
    // The pixel size of every picture.
    static QSize pixelSize() { return {362, 204}; }

    // Drawn from the sample talk at sampleFile, kept in cacheFolder; shipped
    // pictures are looked for in resourceFolder (none when empty).
    RenderedThemeThumbnails(QString cacheFolder, QString sampleFile, QString resourceFolder, QObject* parent = nullptr);
    ~RenderedThemeThumbnails() override;

    // "$XDG_CACHE_HOME/Slidemill/ThemeThumbnails/<version>"
    static QString defaultCacheFolder();
    // The sample talk among the resources.
    static QString defaultSampleFile();

    const QString& cacheFolder() const { return m_cacheFolder; }

    int thumbnailCount(const Theme& theme) const;
    // The poster when it is at hand without drawing; otherwise a null image,
    // and the poster is drawn on a later turn of the event loop.
    QImage posterThumbnail(const Theme::Ptr& theme);
    // Reads the posters of the themes that are kept on disk but not in
    // memory, several at once on worker threads, and waits for them: what a
    // picker showing every theme does first.
    void preloadPosterThumbnails(const std::vector<Theme::Ptr>& themes);
    // Picture i (past the last: the last one), drawn now when needed.
    QImage thumbnailAtIndex(const Theme::Ptr& theme, std::uint64_t index);
    // Where picture i of the theme is kept on disk.
    QString cacheFilePath(const Theme& theme, std::uint64_t index) const;
    // Posters still waiting to be drawn.
    std::size_t pendingPosterCount() const { return m_pendingPosters.size(); }

    // The sample's picture has arrived in the asset cache.
    bool sampleAssetsReady() const;

    // A provider for a tile showing the theme.
    std::shared_ptr<ThemeThumbnailProvider> providerForTheme(Theme::Ptr theme);

signals:
    // The poster of the theme (as posterKey names it) was drawn.
    void posterThumbnailRendered(const QString& key);

public:
    // The memory cache's key of picture i.
    QString cacheKey(const Theme& theme, std::uint64_t index) const;

private:
    std::uint64_t clampedIndex(const Theme& theme, std::uint64_t index) const;
    // The memory cache's key of the theme's poster: what
    // posterThumbnailRendered names.
    QString posterKey(const Theme& theme) const;
    // Shipped, memory or disk; null when none has it.
    QImage existingThumbnail(const Theme& theme, std::uint64_t index);
    QImage renderAndStore(const Theme& theme, std::uint64_t index);
    QImage render(const Theme& theme, std::uint64_t index);
    void loadSampleDeck();
    void renderNextPoster();
    void schedulePosters();
    void themesChanged();

    QString m_cacheFolder;
    QString m_sampleFile;
    QString m_resourceFolder;
    QCache<QString, QImage> m_memory;
    bool m_loadedSample = false;
    SlideDeckPtr m_sampleDeck;
    // Per slide of the sample: whether it shows assets that must arrive first.
    std::vector<bool> m_slideNeedsAssets;
    std::unique_ptr<ExportAssetWaiter> m_assetWaiter;
    std::unique_ptr<SlidePresentation> m_assetPresentation;
    std::deque<Theme::Ptr> m_pendingPosters;
    bool m_posterScheduled = false;
    Observation m_themesChangedObservation;
};

} // namespace sm
