#include "document/export/ExportAssetWaiter.h"

#include "model/AssetProvider.h"
#include "rendering/SlidePresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/WebAssetCache.h"
#include "rendering/media/PictureFile.h"
#include "rendering/media/SlideMediaViews.h"
#include "themes/StylesheetRenderingContext.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <unordered_map>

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

// Why a local picture or movie gave nothing: missing, no regular file of a
// picture's size, or a file that is no picture.
QString fileProblem(const AssetInfo& asset)
{
    const QString path = asset.url().toLocalFile();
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
    std::size_t pending = 0;
    // The loop of a wait under way, ended by the last completion.
    QEventLoop* waiting = nullptr;
};

ExportAssetWaiter::ExportAssetWaiter(const SlidePresentation& presentation, AssetCache& cache)
    : m_presentation(presentation)
    , m_cache(cache)
    , m_progress(std::make_shared<Progress>())
{
    const Theme::Ptr theme = presentation.theme();
    // A deck may name thousands of assets: which are already listed is looked
    // up by hash, not by walking the list.
    std::unordered_multimap<Hash, std::size_t> listed;
    const auto isListed = [&](const AssetInfo& asset) {
        const auto [first, last] = listed.equal_range(asset.hash());
        return std::any_of(first, last, [&](const auto& entry) { return m_assets[entry.second] == asset; });
    };
    for (std::size_t i = 0; i < presentation.numberOfSlides(); ++i) {
        const SlidePtr slide = presentation.slideAtIndex(i);
        if (!slide)
            continue;
        // Formula assets carry the text colour, so the stylesheet of a slide
        // with a formula matters; other assets are the same without it.
        std::vector<AssetInfo> assets = slide->assetInfosWithContext(nullptr);
        if (theme && std::any_of(assets.begin(), assets.end(), [](const AssetInfo& asset) { return asset.content().has_value(); })) {
            const auto context = StylesheetRenderingContext::contextWithStylesheet(theme->stylesheetForSlide(slide.get()), std::nullopt,
                                                                                   std::nullopt);
            assets = slide->assetInfosWithContext(context.get());
        }
        for (const AssetInfo& asset : assets) {
            if (isListed(asset))
                continue;
            listed.emplace(asset.hash(), m_assets.size());
            m_assets.push_back(asset);
        }
    }
    m_progress->done.assign(m_assets.size(), false);
    m_progress->pending = m_assets.size();
}

ExportAssetWaiter::~ExportAssetWaiter() = default;

void ExportAssetWaiter::start()
{
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        const std::weak_ptr<Progress> weak = m_progress;
        m_cache.cacheAsset(m_assets[i], [weak, i](double fraction) {
            const std::shared_ptr<Progress> progress = weak.lock();
            if (!progress || fraction < 1.0 || progress->done[i])
                return;
            progress->done[i] = true;
            if (--progress->pending == 0 && progress->waiting)
                progress->waiting->quit();
        });
    }
}

std::size_t ExportAssetWaiter::pendingCount() const { return m_progress->pending; }

bool ExportAssetWaiter::wait(std::chrono::milliseconds timeout, const std::function<bool()>& shouldStop,
                             const std::function<void(std::size_t)>& tick)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(100);
    const auto check = [&] {
        const std::size_t pending = pendingCount();
        if (tick)
            tick(pending);
        if (pending == 0 || elapsed.elapsed() >= timeout.count() || (shouldStop && shouldStop()))
            loop.quit();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, check);
    if (pendingCount() == 0 || timeout.count() <= 0 || (shouldStop && shouldStop()))
        return pendingCount() == 0;
    timer.start();
    m_progress->waiting = &loop;
    loop.exec();
    m_progress->waiting = nullptr;
    return pendingCount() == 0;
}

QStringList ExportAssetWaiter::problems() const
{
    QStringList lines;
    for (std::size_t i = 0; i < m_assets.size(); ++i) {
        const AssetInfo& asset = m_assets[i];
        if (!m_progress->done[i]) {
            lines << QStringLiteral("%1 was still loading; drawn as a placeholder").arg(describe(asset));
            continue;
        }
        if (m_cache.isCachedItemAvailableForURL(asset.url(), asset.formats())) {
            // A picture that is there but cannot be drawn is a placeholder too.
            if (isPicture(asset))
                if (const std::optional<QUrl> file = m_cache.URLForItemAtURL(asset.url(), AssetFormat::Source))
                    if (const QString reason = undrawablePictureReason(asset.url(), *file); !reason.isEmpty())
                        lines << QStringLiteral("%1 could not be drawn (%2); drawn as a placeholder").arg(describe(asset), reason);
            continue;
        }
        QString reason;
        if (asset.isWebAsset())
            reason = m_cache.webAssetCache().failureForURL(asset.url());
        else if (asset.isFileAsset())
            reason = fileProblem(asset);
        lines << (reason.isEmpty() ? QStringLiteral("%1 could not be loaded; drawn as a placeholder").arg(describe(asset))
                                   : QStringLiteral("%1 could not be loaded (%2); drawn as a placeholder").arg(describe(asset), reason));
    }
    return lines;
}

} // namespace sm
