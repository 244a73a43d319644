/*
 * Finds or draws the theme pictures and hands them to tiles through a provider. Both public ways
 * in look through existingThumbnail first; on a miss posterThumbnail queues the theme and returns
 * a null image, while thumbnailAtIndex draws within the call. Both then end in renderAndStore,
 * which calls render and fills the two caches. The cache key ties the parts together: it is the
 * memory key, the relative path on disk and the name posterThumbnailRendered carries. The sample
 * deck is loaded at the first drawing and shared by the later ones.
 */
#include "document/RenderedThemeThumbnails.h"

#include "document/export/ExportAssetWaiter.h"
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"
#include "platform/Log.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/CustomTheme.h"
#include "themes/StylesheetRenderingContext.h"
#include "themes/ThemeManager.h"
#include "themes/ThemeResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sm {

namespace {

// About two hundred pictures.
constexpr qint64 DefaultMemoryCostLimit = 64 * 1024 * 1024;

// Null for a theme that is not custom. The answer decides whether shipped files are tried and
// whether the key carries a stylesheet digest.
const CustomTheme* asCustomTheme(const Theme& theme) { return dynamic_cast<const CustomTheme*>(&theme); }

// Not held to the picture count here; cacheKey and existingThumbnail clamp it.
std::uint64_t posterIndex(const Theme& theme)
{
    return theme.variant() ? std::uint64_t(theme.variant()->posterThumbnailIndex()) : 0;
}

// A custom theme's pictures change with its stylesheet, not its name: the
// key is the parsed text's own hash (member by member, the same in every
// run), never a description, which names objects by address.
QString customThemeDigest(const CustomTheme& theme)
{
    Hash h = hashValue(theme.name());
    // A missing stylesheet or colour scheme counts as 0, so such a theme still gets a digest.
    h = combineHash(h, theme.stylesheet() ? theme.stylesheet()->hash() : 0);
    h = combineHash(h, theme.colorSchemeObject() ? theme.colorSchemeObject()->hash() : 0);
    // Padded with zeros to sixteen hexadecimal digits: a hash of 0x2a becomes "000000000000002a".
    return QStringLiteral("%1").arg(h, 16, 16, QLatin1Char('0'));
}

// What a tile holds. It shares ownership of the theme but not of the thumbnails object, and
// remembers the poster's key from when it was made.
class RenderedThemeThumbnailProvider : public ThemeThumbnailProvider {
public:
    RenderedThemeThumbnailProvider(RenderedThemeThumbnails& thumbnails, Theme::Ptr theme, QString posterKey)
        : m_thumbnails(&thumbnails)
        , m_theme(std::move(theme))
        , m_posterKey(std::move(posterKey))
    {
        // The signal reaches every provider, so the key picks out the one concerned. Passing this
        // as the context drops the connection when the provider is destroyed.
        connect(&thumbnails, &RenderedThemeThumbnails::posterThumbnailRendered, this, [this](const QString& key) {
            if (key == m_posterKey)
                emit posterThumbnailChanged();
        });
    }

    // Once the thumbnails object is gone, the count is 0 and the pictures are null images.
    int thumbnailCount() const override { return m_thumbnails ? m_thumbnails->thumbnailCount(*m_theme) : 0; }
    QImage posterThumbnail() override { return m_thumbnails ? m_thumbnails->posterThumbnail(m_theme) : QImage(); }
    QImage thumbnailAtIndex(std::uint64_t index) override { return m_thumbnails ? m_thumbnails->thumbnailAtIndex(m_theme, index) : QImage(); }
    QColor placeholderColor() const override
    {
        // An invalid colour when the theme has no variant or the variant has no swatch.
        return m_theme->variant() && m_theme->variant()->swatchColor ? *m_theme->variant()->swatchColor : QColor();
    }

private:
    QPointer<RenderedThemeThumbnails> m_thumbnails;
    Theme::Ptr m_theme;
    QString m_posterKey;
};

} // namespace

RenderedThemeThumbnails::RenderedThemeThumbnails(QString cacheFolder, QString sampleFile, QString resourceFolder, QObject* parent)
    : QObject(parent)
    , m_cacheFolder(std::move(cacheFolder))
    , m_sampleFile(std::move(sampleFile))
    , m_resourceFolder(std::move(resourceFolder))
    , m_memory(DefaultMemoryCostLimit)
{
    // The callback captures this, so the observation is kept in a member rather than dropped here.
    m_themesChangedObservation = NotificationCenter::defaultCenter().addObserver(
        ThemeManager::ThemesChangedNotification, nullptr, [this](const Notification&) { themesChanged(); });
}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those types.
RenderedThemeThumbnails::~RenderedThemeThumbnails() = default;

RenderedThemeThumbnails& Services::themeThumbnails()
{
    // Kept for the process: tiles may ask until the very end.
    return made(m_themeThumbnails, [] {
        return keptForTheProcess(new RenderedThemeThumbnails(RenderedThemeThumbnails::defaultCacheFolder(),
                                                             RenderedThemeThumbnails::defaultSampleFile(), ThemeResources::resourceFolder()));
    });
}

QString RenderedThemeThumbnails::defaultCacheFolder()
{
    // The version is a folder of its own, so pictures drawn by one version are not taken up by
    // another that may draw differently.
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("unversioned");
    // The generic location does not add the application's name, so it is spelled out in the path.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Slidemill/ThemeThumbnails/") + version;
}

QString RenderedThemeThumbnails::defaultSampleFile()
{
    return ThemeResources::resourcePath(QStringLiteral("Assets/theme-sample/sample.md"));
}

int RenderedThemeThumbnails::thumbnailCount(const Theme& theme) const { return theme.thumbnailCount(); }

// With 5 pictures, index 9 becomes 4. A count of 0 or less gives 0 and never reaches the
// subtraction, where -1 would turn into a huge unsigned number.
std::uint64_t RenderedThemeThumbnails::clampedIndex(const Theme& theme, std::uint64_t index) const
{
    const int count = thumbnailCount(theme);
    return count <= 0 ? 0 : std::min<std::uint64_t>(index, std::uint64_t(count - 1));
}

QString RenderedThemeThumbnails::cacheKey(const Theme& theme, std::uint64_t index) const
{
    // Only the last part of the theme's file name is used. Clamping first makes every index past
    // the end share the last picture's key.
    const QString name = QFileInfo(theme.thumbnailFileNameAtIndex(clampedIndex(theme, index))).fileName();
    // The "custom-" prefix is what themesChanged looks for. The slash gives each digest its own
    // folder on disk, which renderAndStore has to create.
    if (const CustomTheme* custom = asCustomTheme(theme))
        return QStringLiteral("custom-%1/%2").arg(customThemeDigest(*custom), name);
    return name;
}

QString RenderedThemeThumbnails::posterKey(const Theme& theme) const { return cacheKey(theme, posterIndex(theme)); }

QString RenderedThemeThumbnails::cacheFilePath(const Theme& theme, std::uint64_t index) const
{
    return QDir(m_cacheFolder).filePath(cacheKey(theme, index));
}

// Also true while no waiter exists, as before the sample is loaded; renderAndStore asks only after
// render has tried to load it.
bool RenderedThemeThumbnails::sampleAssetsReady() const { return !m_assetWaiter || m_assetWaiter->pendingCount() == 0; }

QImage RenderedThemeThumbnails::existingThumbnail(const Theme& theme, std::uint64_t index)
{
    const std::uint64_t clamped = clampedIndex(theme, index);
    if (!asCustomTheme(theme) && !m_resourceFolder.isEmpty()) {
        // A shipped picture is returned without entering m_memory, so the theme is asked again
        // each time.
        const QImage shipped = theme.thumbnailAtIndex(clamped, m_resourceFolder);
        if (!shipped.isNull())
            return shipped;
    }
    const QString key = cacheKey(theme, clamped);
    // The cache owns the object and may delete it at a later insert. The returned QImage shares
    // the pixels and keeps them alive by itself.
    if (const QImage* kept = m_memory.object(key))
        return *kept;
    const QString path = QDir(m_cacheFolder).filePath(key);
    if (QFileInfo::exists(path)) {
        // Named as PNG: no guessing of the format from the file.
        QImage stored(path, "PNG");
        if (!stored.isNull()) {
            // The cache takes ownership and may delete the new object at once if it does not fit,
            // so the caller gets its own QImage. The cost is in bytes: at four bytes a pixel, 362
            // x 204 is 295392, so about 227 fit in the limit.
            m_memory.insert(key, new QImage(stored), int(stored.sizeInBytes()));
            return stored;
        }
        // The bad file stays in place; the null result makes the caller draw, and renderAndStore
        // then renames a new file over it.
        logWarning(QStringLiteral("Theme thumbnails: cannot read %1; drawing it again").arg(path));
    }
    return {};
}

QImage RenderedThemeThumbnails::posterThumbnail(const Theme::Ptr& theme)
{
    if (!theme)
        return {};
    QImage image = existingThumbnail(*theme, posterIndex(*theme));
    if (!image.isNull())
        return image;
    const QString key = posterKey(*theme);
    // Compared by key, not by pointer: two theme objects that share a poster are queued once.
    const bool queued = std::any_of(m_pendingPosters.begin(), m_pendingPosters.end(),
                                    [&](const Theme::Ptr& pending) { return posterKey(*pending) == key; });
    if (!queued)
        m_pendingPosters.push_back(theme);
    // Harmless when a turn is already scheduled, as schedulePosters then returns at once.
    schedulePosters();
    return {};
}

// Works in three steps: list the files to read, read them on the pool, then insert the results.
// The workers touch only their own Read, because QCache is not thread-safe and m_memory must stay
// with the calling thread.
void RenderedThemeThumbnails::preloadPosterThumbnails(const std::vector<Theme::Ptr>& themes)
{
    struct Read {
        QString key;
        QString path;
        QImage image;
    };
    // The list must be complete before the first job starts: the jobs hold references to its
    // elements, and growing the vector would move them.
    std::vector<Read> reads;
    for (const Theme::Ptr& theme : themes) {
        if (!theme || !theme->variant())
            continue;
        // A theme with a shipped poster never needs its disk file, as existingThumbnail prefers
        // the shipped one.
        if (!asCustomTheme(*theme) && !m_resourceFolder.isEmpty() && !theme->thumbnailAtIndex(posterIndex(*theme), m_resourceFolder).isNull())
            continue;
        const QString key = posterKey(*theme);
        // Two themes with the same key would otherwise have the same file read twice.
        if (m_memory.contains(key) || std::any_of(reads.begin(), reads.end(), [&](const Read& read) { return read.key == key; }))
            continue;
        reads.push_back({key, QDir(m_cacheFolder).filePath(key), QImage()});
    }
    // Inflating the files is most of the time; each is read on its own.
    QSemaphore done;
    for (Read& read : reads)
        QThreadPool::globalInstance()->start([&read, &done] {
            // A missing or unreadable file leaves the image null and is passed over below; a later
            // posterThumbnail call deals with it.
            if (QFileInfo::exists(read.path))
                read.image = QImage(read.path, "PNG");
            // Released last, so that the image is fully written before the waiting thread looks at
            // it.
            done.release();
        });
    // Takes one permit per job and returns at once for an empty list. No job may outlive this
    // call, since reads and done are locals.
    done.acquire(int(reads.size()));
    for (Read& read : reads) {
        if (read.image.isNull())
            continue;
        // Taken before the move below, which leaves the image empty.
        const int cost = int(read.image.sizeInBytes());
        m_memory.insert(read.key, new QImage(std::move(read.image)), cost);
    }
}

QImage RenderedThemeThumbnails::thumbnailAtIndex(const Theme::Ptr& theme, std::uint64_t index)
{
    if (!theme)
        return {};
    QImage image = existingThumbnail(*theme, index);
    if (!image.isNull())
        return image;
    // Unlike a poster, this picture is drawn before the call returns.
    return renderAndStore(*theme, clampedIndex(*theme, index));
}

void RenderedThemeThumbnails::schedulePosters()
{
    // At most one timer is outstanding, however many posters are queued.
    if (m_posterScheduled || m_pendingPosters.empty())
        return;
    m_posterScheduled = true;
    // A delay of zero returns to the event loop first, so input and painting get a turn between
    // drawings. With this as receiver, nothing fires after destruction.
    QTimer::singleShot(0, this, &RenderedThemeThumbnails::renderNextPoster);
}

void RenderedThemeThumbnails::renderNextPoster()
{
    // Cleared first, so that a slot asking for another poster, or the last line here, can schedule
    // the next turn.
    m_posterScheduled = false;
    // themesChanged may have emptied the queue since the timer was set.
    if (m_pendingPosters.empty())
        return;
    // A copy of the pointer: it keeps the theme alive once its queue entry is gone.
    const Theme::Ptr theme = m_pendingPosters.front();
    m_pendingPosters.pop_front();
    const std::uint64_t poster = posterIndex(*theme);
    // The picture may have turned up while the poster waited, through a preload or a
    // thumbnailAtIndex call.
    if (existingThumbnail(*theme, poster).isNull())
        renderAndStore(*theme, poster);
    emit posterThumbnailRendered(posterKey(*theme));
    // Continues the chain one poster per turn; it ends when the queue is empty.
    schedulePosters();
}

QImage RenderedThemeThumbnails::renderAndStore(const Theme& theme, std::uint64_t index)
{
    QImage image = render(theme, index);
    if (image.isNull())
        return image;
    // The same clamp as in render, so the flag looked up is that of the slide actually drawn: with
    // 3 slides, index 5 means slide 2.
    const std::size_t slide = m_sampleDeck ? std::min<std::size_t>(index, m_sampleDeck->slides().size() - 1) : 0;
    // Drawn without the picture it waits for: shown, never kept.
    if (slide < m_slideNeedsAssets.size() && m_slideNeedsAssets[slide] && !sampleAssetsReady())
        return image;
    const QString key = cacheKey(theme, index);
    m_memory.insert(key, new QImage(image), int(image.sizeInBytes()));
    const QString path = QDir(m_cacheFolder).filePath(key);
    // Written beside its place and renamed over it, so that no reader sees
    // half a file; not synced to disk (as QSaveFile would), since this runs
    // on the main thread for every new picture and a cache may lose its
    // last files.
    const QString folder = QFileInfo(path).absolutePath();
    // For a custom theme this includes the folder named by its digest. A failure costs only the
    // disk copy; the picture is in memory already and is still returned.
    if (!QDir().mkpath(folder)) {
        logWarning(QStringLiteral("Theme thumbnails: cannot keep %1: cannot make its folder").arg(path));
        return image;
    }
    // In the target's own folder, because a rename works only within one file system.
    QTemporaryFile file(folder + QStringLiteral("/.thumbnail-XXXXXX"));
    // The flush moves Qt's buffered bytes into the file before it takes its final name.
    const bool written = file.open() && image.save(&file, "PNG") && file.flush();
    // The C function replaces an existing file, which QFile's rename refuses to do. After a
    // failure automatic removal stays on and deletes the temporary file; after success its old
    // name is gone, so removal is turned off.
    if (!written || ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        logWarning(QStringLiteral("Theme thumbnails: cannot keep %1: %2").arg(path, written ? QString::fromLocal8Bit(strerror(errno)) : file.errorString()));
    else
        file.setAutoRemove(false);
    return image;
}

void RenderedThemeThumbnails::loadSampleDeck()
{
    if (m_loadedSample)
        return;
    // Set before anything can fail, so a sample that cannot be read is tried and logged once;
    // later drawings just return a null image.
    m_loadedSample = true;
    QFile file(m_sampleFile);
    if (!file.open(QIODevice::ReadOnly)) {
        logError(QStringLiteral("Theme thumbnails: cannot read the sample talk %1: %2").arg(m_sampleFile, file.errorString()));
        return;
    }
    // Code is highlighted as in any talk once the program has registered
    // its highlighter at start; registering here could swap it under a
    // document being read on another thread.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(m_sampleFile).absolutePath() + QLatin1Char('/'));
    // The folder URL ends in a slash; without it, relative names in the talk would resolve beside
    // the folder instead of inside it.
    m_sampleDeck = slideDeckFromText(QString::fromUtf8(file.readAll()), folder);
    if (!m_sampleDeck || m_sampleDeck->slides().empty()) {
        logError(QStringLiteral("Theme thumbnails: the sample talk %1 has no slides").arg(m_sampleFile));
        // An empty deck is treated like a missing one, so the null check in render also protects
        // the "size() - 1" that follows it.
        m_sampleDeck = nullptr;
        return;
    }
    // The sample's picture is asked of the asset cache once; its slide is
    // kept only after it arrived.
    const Theme::Ptr theme = Services::current().themeManager().themeWithDescriptor(std::nullopt);
    auto presentation = std::make_unique<DeckPresentation>(m_sampleDeck, theme, AspectRatio::Ratio16x9);
    // One entry per slide in deck order, so renderAndStore can index the flags by slide number.
    for (const SlidePtr& slide : m_sampleDeck->slides()) {
        const auto context = StylesheetRenderingContext::contextWithStylesheet(theme ? theme->stylesheetForSlide(slide.get()) : nullptr,
                                                                               std::nullopt, std::nullopt);
        m_slideNeedsAssets.push_back(!slide->assetInfosWithContext(context.get()).empty());
    }
    m_assetWaiter = std::make_unique<ExportAssetWaiter>(*presentation, Services::current().assetCache());
    // Moving the unique_ptr leaves the presentation at its address, so the reference given to the
    // waiter still holds.
    m_assetPresentation = std::move(presentation);
    m_assetWaiter->start();
}

QImage RenderedThemeThumbnails::render(const Theme& theme, std::uint64_t index)
{
    loadSampleDeck();
    // Without a sample or a variant there is nothing to draw; renderAndStore passes the null image
    // on and stores nothing.
    if (!m_sampleDeck || !theme.variant())
        return {};
    // A theme object of its own: the one given may be a presentation's,
    // whose prepared stylesheets must stay.
    const Theme::Ptr own = theme.themeWithVariant(theme.variant());
    const DeckPresentation presentation(m_sampleDeck, own, AspectRatio::Ratio16x9);
    OffScreenSlideRenderer renderer(presentation.referenceSize(), false);
    // A theme may name more pictures than the sample has slides; the surplus ones show the last
    // slide.
    const std::size_t slide = std::min<std::size_t>(index, m_sampleDeck->slides().size() - 1);
    renderer.prepare(presentation.slideAtIndex(slide), presentation, 0);
    return renderer.imageOfPixelSize(pixelSize());
}

void RenderedThemeThumbnails::themesChanged()
{
    // Pictures of custom themes as they were: an edited theme has a new key,
    // and the old pictures would only take room.
    const QList<QString> keys = m_memory.keys();
    // Walks a copy of the keys, since entries are removed on the way. Files on disk stay, so an
    // unchanged custom theme is read back from there.
    for (const QString& key : keys)
        if (key.startsWith(QLatin1String("custom-")))
            m_memory.remove(key);
    // A dropped poster is drawn only if it is asked for again. A timer already set then finds the
    // queue shorter or empty.
    std::erase_if(m_pendingPosters, [](const Theme::Ptr& theme) { return asCustomTheme(*theme) != nullptr; });
}

std::shared_ptr<ThemeThumbnailProvider> RenderedThemeThumbnails::providerForTheme(Theme::Ptr theme)
{
    // Needs a theme that is not null, and must come before the next line moves the pointer away.
    QString key = posterKey(*theme);
    return std::make_shared<RenderedThemeThumbnailProvider>(*this, std::move(theme), std::move(key));
}

} // namespace sm
