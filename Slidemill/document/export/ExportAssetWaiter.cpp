#include "document/export/ExportAssetWaiter.h"

#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "rendering/SlidePresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/DecodedPictureCache.h"
#include "rendering/assets/WebAssetCache.h"
#include "rendering/media/PictureFile.h"
#include "rendering/media/SlideMediaViews.h"
#include "themes/StylesheetRenderingContext.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <unordered_map>

#include <sys/stat.h>

namespace sm {

namespace {

QString describe(const AssetInfo& asset)
{
    if (asset.content() && !asset.hasReadableSource())
        return QStringLiteral("the formula \"%1\"").arg(*asset.content());
    return asset.url().isLocalFile() ? asset.url().toLocalFile() : asset.url().toDisplayString();
}

// A picture element's asset: its source and a thumbnail (a movie has a
// poster instead, a formula a rendering).
bool isPicture(const AssetInfo& asset)
{
    const std::vector<AssetFormat>& formats = asset.formats();
    return std::find(formats.begin(), formats.end(), AssetFormat::Thumbnail) != formats.end()
           && std::find(formats.begin(), formats.end(), AssetFormat::Source) != formats.end();
}

bool isFormula(const AssetInfo& asset)
{
    const std::vector<AssetFormat>& formats = asset.formats();
    return std::find(formats.begin(), formats.end(), AssetFormat::Formula) != formats.end();
}

// Why a local picture or movie gave nothing: missing, no regular file of a
// picture's size, or a file that is no picture.
QString fileProblem(const AssetInfo& asset)
{
    const QString path = asset.url().toLocalFile();
    // Most often there is nothing at all: one look at the entry says so.
    struct stat entry { };
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return QStringLiteral("no such file");
    const QFileInfo file(path);
    if (!file.exists())
        return file.isSymLink() ? QStringLiteral("a link that leads nowhere") : QStringLiteral("no such file");
    const auto& formats = asset.formats();
    const bool movie = std::find(formats.begin(), formats.end(), AssetFormat::Poster) != formats.end();
    return pictureFileProblem(path, movie).value_or(QStringLiteral("cannot be read"));
}

} // namespace

struct ExportAssetWaiter::Progress {
    std::vector<bool> done;
    // Settled assets hear no more completions.
    std::vector<bool> settled;
    // Neither done nor settled.
    std::size_t pending = 0;
    // The loop of a wait under way, ended by the completion that satisfies it.
    QEventLoop* waiting = nullptr;
    std::function<bool()> satisfied;
};

ExportAssetWaiter::ExportAssetWaiter(const SlidePresentation& presentation, AssetCache& cache)
    : m_presentation(presentation)
    , m_cache(cache)
    , m_progress(std::make_shared<Progress>())
{
    const Theme::Ptr theme = presentation.theme();
    // A deck may name thousands of assets: which are already listed is looked
    // up by a hash of the URL (equal assets have equal URLs), not by walking
    // the list.
    std::unordered_multimap<std::size_t, std::size_t> listed;
    m_slideAssetStarts.push_back(0);
    for (std::size_t i = 0; i < presentation.numberOfSlides(); ++i) {
        const SlidePtr slide = presentation.slideAtIndex(i);
        if (!slide)
            continue;
        // Slides without a slide object before this one have no assets.
        m_slideAssetStarts.resize(i + 1, m_slideAssetIndexes.size());
        // Formula assets carry the text colour, so the stylesheet of a slide
        // with a formula matters; other assets are the same without it.
        std::vector<AssetInfo> assets = slide->assetInfosWithContext(nullptr);
        const bool keep = theme && std::any_of(assets.begin(), assets.end(), [](const AssetInfo& asset) { return asset.content().has_value(); });
        if (keep) {
            const auto context = StylesheetRenderingContext::contextWithStylesheet(theme->stylesheetForSlide(slide.get()), std::nullopt,
                                                                                   std::nullopt);
            assets = slide->assetInfosWithContext(context.get());
        }
        for (std::size_t position = 0; position < assets.size(); ++position) {
            AssetInfo& asset = assets[position];
            const std::size_t hash = qHash(asset.url());
            const auto [first, last] = listed.equal_range(hash);
            const auto found = std::find_if(first, last, [&](const auto& entry) { return assetAt(entry.second) == asset; });
            if (found != last) {
                m_slideAssetIndexes.push_back(found->second);
                continue;
            }
            listed.emplace(hash, m_assets.size());
            m_slideAssetIndexes.push_back(m_assets.size());
            ListedAsset entry;
            entry.slide = i;
            entry.position = std::uint32_t(position);
            entry.picture = isPicture(asset);
            if (keep) {
                entry.kept = std::int32_t(m_keptAssets.size());
                m_keptAssets.push_back(std::move(asset));
            }
            m_assets.push_back(entry);
        }
        m_slideAssetStarts.push_back(m_slideAssetIndexes.size());
    }
    // The lists are kept for the whole export: no room beyond their entries.
    m_assets.shrink_to_fit();
    m_keptAssets.shrink_to_fit();
    m_slideAssetStarts.shrink_to_fit();
    m_slideAssetIndexes.shrink_to_fit();
    m_progress->done.assign(m_assets.size(), false);
    m_progress->settled.assign(m_assets.size(), false);
    m_progress->pending = m_assets.size();
    m_lookedAhead.assign(m_assets.size(), false);
}

AssetInfo ExportAssetWaiter::assetAt(std::size_t index) const
{
    const ListedAsset& entry = m_assets[index];
    if (entry.kept >= 0)
        return m_keptAssets[std::size_t(entry.kept)];
    // Named again by its slide, which names its assets the same each time.
    const SlidePtr slide = m_presentation.slideAtIndex(entry.slide);
    std::vector<AssetInfo> assets = slide->assetInfosWithContext(nullptr);
    return std::move(assets.at(entry.position));
}

std::vector<AssetInfo> ExportAssetWaiter::assets() const
{
    std::vector<AssetInfo> assets;
    assets.reserve(m_assets.size());
    for (std::size_t i = 0; i < m_assets.size(); ++i)
        assets.push_back(assetAt(i));
    return assets;
}

ExportAssetWaiter::~ExportAssetWaiter() = default;

std::vector<std::size_t> ExportAssetWaiter::slideAssetIndexes(std::size_t slideIndex) const
{
    if (slideIndex >= slidesWithAssetLists())
        return {};
    return std::vector<std::size_t>(m_slideAssetIndexes.begin() + std::ptrdiff_t(m_slideAssetStarts[slideIndex]),
                                    m_slideAssetIndexes.begin() + std::ptrdiff_t(m_slideAssetStarts[slideIndex + 1]));
}

void ExportAssetWaiter::start()
{
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        const std::weak_ptr<Progress> weak = m_progress;
        m_cache.cacheAsset(assetAt(i), [weak, i](double fraction) {
            const std::shared_ptr<Progress> progress = weak.lock();
            if (!progress || fraction < 1.0 || progress->done[i] || progress->settled[i])
                return;
            progress->done[i] = true;
            --progress->pending;
            if (progress->waiting && progress->satisfied())
                progress->waiting->quit();
        });
    }
}

std::size_t ExportAssetWaiter::pendingCount() const { return m_progress->pending; }

bool ExportAssetWaiter::wait(std::chrono::milliseconds timeout, const std::function<bool()>& shouldStop,
                             const std::function<void(std::size_t)>& tick)
{
    const Progress& progress = *m_progress;
    return waitUntil([&progress] { return progress.pending == 0; }, std::chrono::steady_clock::now() + timeout, shouldStop, tick);
}

bool ExportAssetWaiter::waitUntil(const std::function<bool()>& satisfied, std::chrono::steady_clock::time_point deadline,
                                  const std::function<bool()>& shouldStop, const std::function<void(std::size_t)>& tick)
{
    const auto timeIsUp = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    if (satisfied() || timeIsUp() || (shouldStop && shouldStop()))
        return satisfied();
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (tick)
            tick(pendingCount());
        if (satisfied() || timeIsUp() || (shouldStop && shouldStop()))
            loop.quit();
    });
    timer.start();
    m_progress->waiting = &loop;
    m_progress->satisfied = satisfied;
    loop.exec();
    m_progress->waiting = nullptr;
    m_progress->satisfied = nullptr;
    return satisfied();
}

QStringList ExportAssetWaiter::settle(const std::vector<std::size_t>& indexes, std::chrono::steady_clock::time_point deadline,
                                      const std::function<bool()>& shouldStop, const std::function<void(std::size_t)>& tick)
{
    // Completions waiting in the queue are heard first: pages drawn since
    // the last look did not run the event loop. Once every asset is done or
    // settled there is none to hear, and a long deck draws on without.
    if (m_progress->pending > 0)
        QCoreApplication::processEvents();
    const Progress& progress = *m_progress;
    waitUntil(
        [&] { return std::all_of(indexes.begin(), indexes.end(), [&](std::size_t i) { return progress.done[i] || progress.settled[i]; }); },
        deadline, shouldStop, tick);
    QStringList lines;
    for (const std::size_t i : indexes) {
        if (m_progress->settled[i])
            continue;
        m_progress->settled[i] = true;
        if (!m_progress->done[i])
            --m_progress->pending;
        if (std::optional<QString> line = problemOf(i))
            lines << *line;
    }
    return lines;
}

QStringList ExportAssetWaiter::settleSlide(std::size_t slideIndex, std::chrono::steady_clock::time_point deadline,
                                           const std::function<bool()>& shouldStop, const std::function<void(std::size_t)>& tick)
{
    if (slideIndex >= slidesWithAssetLists())
        return {};
    QStringList lines = settle(slideAssetIndexes(slideIndex), deadline, shouldStop, tick);
    decodePicturesAhead(slideIndex);
    readFormulasAhead(slideIndex);
    return lines;
}

void ExportAssetWaiter::readFormulasAhead(std::size_t slideIndex)
{
    // As pictures are decoded ahead, the typeset formulas of the next few
    // slides are read and recorded on the pool while the pages before them
    // are drawn.
    std::vector<QUrl> formulas;
    const std::size_t end = std::min(slidesWithAssetLists(), slideIndex + 1 + PicturesDecodedAhead);
    for (std::size_t slide = slideIndex + 1; slide < end; ++slide) {
        for (const std::size_t i : slideAssetIndexes(slide)) {
            // A formula's slide keeps its assets, so only kept ones are
            // looked at.
            const std::int32_t kept = m_assets[i].kept;
            if (!m_progress->done[i] || m_progress->settled[i] || m_lookedAhead[i] || kept < 0
                || !isFormula(m_keptAssets[std::size_t(kept)]))
                continue;
            m_lookedAhead[i] = true;
            formulas.push_back(m_keptAssets[std::size_t(kept)].url());
        }
    }
    if (!formulas.empty())
        m_cache.prefetchFormulaPictures(formulas);
}

void ExportAssetWaiter::decodePicturesAhead(std::size_t slideIndex)
{
    // The pictures of the next few slides that are in already decode on the
    // pool while the pages before them are drawn; the check of a picture,
    // and its page, then find it decoded (or wait for the decoding under
    // way). A few slides only: a deck of many pictures is not decoded all
    // at once, beyond what the cache of decoded pictures holds.
    std::vector<QUrl> files;
    const std::size_t end = std::min(slidesWithAssetLists(), slideIndex + 1 + PicturesDecodedAhead);
    for (std::size_t slide = slideIndex + 1; slide < end; ++slide) {
        for (const std::size_t i : slideAssetIndexes(slide)) {
            // Each picture is looked for once, as it comes into reach: the
            // look-up asks the file system, and a deck of many slides would
            // ask as many times again for each slide looked ahead.
            if (!m_progress->done[i] || m_progress->settled[i] || m_lookedAhead[i] || !m_assets[i].picture)
                continue;
            m_lookedAhead[i] = true;
            const AssetInfo asset = assetAt(i);
            const std::optional<QUrl> file = m_cache.URLForItemAtURL(asset.url(), AssetFormat::Source);
            if (file && file->isLocalFile() && !isGifAtURL(asset.url(), *file))
                files.push_back(*file);
        }
    }
    if (!files.empty())
        Services::current().decodedPictures().prefetch(files, m_cache.threadPool());
}

QStringList ExportAssetWaiter::settleAll(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& shouldStop,
                                         const std::function<void(std::size_t)>& tick)
{
    std::vector<std::size_t> unsettled;
    for (std::size_t i = 0; i < m_assets.size(); ++i)
        if (!m_progress->settled[i])
            unsettled.push_back(i);
    return settle(unsettled, deadline, shouldStop, tick);
}

QStringList ExportAssetWaiter::problems() const
{
    QStringList lines;
    for (std::size_t i = 0; i < m_assets.size(); ++i)
        if (std::optional<QString> line = problemOf(i))
            lines << *line;
    return lines;
}

std::optional<QString> ExportAssetWaiter::problemOf(std::size_t index) const
{
    const AssetInfo asset = assetAt(index);
    if (!m_progress->done[index])
        return QStringLiteral("%1 was still loading; drawn as a placeholder").arg(describe(asset));
    if (m_cache.isCachedItemAvailableForURL(asset.url(), asset.formats())) {
        // A picture that is there but cannot be drawn is a placeholder too.
        if (isPicture(asset))
            if (const std::optional<QUrl> file = m_cache.URLForItemAtURL(asset.url(), AssetFormat::Source))
                if (const QString reason = undrawablePictureReason(asset.url(), *file); !reason.isEmpty())
                    return QStringLiteral("%1 could not be drawn (%2); drawn as a placeholder").arg(describe(asset), reason);
        return std::nullopt;
    }
    QString reason;
    if (asset.isWebAsset())
        reason = m_cache.webAssetCache().failureForURL(asset.url());
    else if (asset.isFileAsset())
        reason = fileProblem(asset);
    return reason.isEmpty() ? QStringLiteral("%1 could not be loaded; drawn as a placeholder").arg(describe(asset))
                            : QStringLiteral("%1 could not be loaded (%2); drawn as a placeholder").arg(describe(asset), reason);
}

} // namespace sm
