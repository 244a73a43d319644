/*
 * Lists the assets of each slide and whether the cache holds them, and on request loads them and
 * lists them again. The command reads the file, finds a theme, prepares its stylesheets and prints
 * the first listing; with --load it then starts the loader and runs the event loop until the
 * slides are complete or time is up. Stylesheets have to be prepared before the listing, since a
 * slide's assets are worked out from its stylesheet. Both listings share one function, but only
 * the second reports missing assets back, and that decides the exit code.
 */
#include "AssetDump.h"

#include "DeckDump.h"
#include "foundation/Services.h"
#include "model/AssetProvider.h"
#include "themes/ThemeArgument.h"

#include "model/SlideDeckReading.h"
#include "platform/NotificationCenter.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/assets/SlideDeckAssetLoader.h"
#include "themes/StylesheetRenderingContext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

namespace sm::dump {

namespace {

// Longer than the asset cache's own time-out, so every request has ended.
constexpr int loadTimeLimit = 150'000;

// Formats are shown by their enum values, so values 1 and 3 give "1,3"; no formats give an empty
// string.
QString formatList(const std::vector<AssetFormat>& formats)
{
    QStringList names;
    for (AssetFormat format : formats)
        names << QString::number(int(format));
    return names.join(QLatin1Char(','));
}

// As the slide asset loader computes them: formulas take their colour from
// the slide's stylesheet.
std::vector<AssetInfo> assetsOf(const SlidePtr& slide, const Theme& theme)
{
    const auto context = StylesheetRenderingContext::contextWithStylesheet(theme.stylesheetForSlide(slide.get()), std::nullopt, std::nullopt);
    return slide->assetInfosWithContext(context.get());
}

} // namespace

// The flag is only ever set to true, never cleared, so a caller can pass in an earlier result and
// keep it. It may be null when just the text is wanted.
QString assetListing(const SlideDeck& deck, const Theme& theme, const AssetCache& cache, bool* anyMissing)
{
    QString result;
    QTextStream out(&result);
    for (std::size_t s = 0; s < deck.slides().size(); ++s) {
        // Slides without assets print nothing but still count: if only the third has some, the
        // sole heading is "slide 3".
        const auto assets = assetsOf(deck.slides()[s], theme);
        if (assets.empty())
            continue;
        out << "slide " << s + 1 << "\n";
        for (const AssetInfo& asset : assets) {
            out << "  " << asset.url().toString() << " formats " << formatList(asset.formats()) << "\n";
            for (AssetFormat format : asset.formats()) {
                const auto name = AssetCacheV3::cachingURLForFormat(asset.url(), format);
                const bool available = cache.URLForItemAtURL(asset.url(), format).has_value();
                if (!available && anyMissing)
                    *anyMissing = true;
                out << "    " << int(format) << " " << (name ? name->toLocalFile() : QStringLiteral("(no cache name)"))
                    << (available ? " available" : " missing") << "\n";
            }
        }
    }
    return result;
}

int runAssetDump(const QStringList& args)
{
    QTextStream err(stderr);
    QTextStream out(stdout);
    // The switch may stand before or after the file. Once it is removed exactly one argument must
    // remain, so a misspelt switch beside a file name leaves two and ends in the usage message.
    const bool load = args.contains(QStringLiteral("--load"));
    QStringList files = args;
    files.removeAll(QStringLiteral("--load"));
    if (files.size() != 1 || files.first().startsWith(QLatin1String("--"))) {
        err << "slidemill-dump assets: usage: assets FILE [--load]\n";
        return 2;
    }
    const QString path = files.first();
    QString problem;
    const std::optional<QString> text = readTalkText(path, &problem);
    if (!text) {
        err << "slidemill-dump assets: " << problem << "\n";
        return 1;
    }
    const SlideDeckPtr deck = slideDeckFromText(*text, QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
    QString error;
    const Theme::Ptr theme = themeForArgument(std::nullopt, *deck, &error);
    if (!theme) {
        err << "slidemill-dump assets: " << error << "\n";
        return 1;
    }
    theme->prepareStylesheetsForSlideDeck(deck, AspectRatio::Ratio16x9);
    AssetCache& cache = Services::current().assetCache();
    out << assetListing(*deck, *theme, cache);
    if (!load)
        return 0;

    NotificationCenter notifications;
    // Registered before loading starts so that early progress is printed too. It observes every
    // sender, and the notification's object is compared with the slides to find the number.
    const Observation observation = notifications.addObserver(
        QString::fromLatin1(SlideDeckAssetLoader::progressNotification), nullptr, [&](const Notification& n) {
            for (std::size_t s = 0; s < deck->slides().size(); ++s)
                if (deck->slides()[s].get() == n.object)
                    out << "progress slide " << s + 1 << ": "
                        << n.userInfo.value(QString::fromLatin1(SlideDeckAssetLoader::progressKey)).toDouble() << "\n";
        });
    SlideDeckAssetLoader loader(deck, theme, cache, notifications);
    loader.loadAllAssets();
    // Slides without assets count as finished and the loader is not asked about them.
    const auto done = [&] {
        for (const SlidePtr& slide : deck->slides())
            if (!assetsOf(slide, *theme).empty() && loader.fractionCompletedForSlide(*slide) < 1.0f)
                return false;
        return true;
    };
    // The limit is in milliseconds, so 150 seconds. The short sleep in the loop keeps it from
    // spinning when no events are waiting.
    QDeadlineTimer deadline(loadTimeLimit);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(1);
    }
    // Already true if the time ran out before every slide was complete; the listing can add to
    // that but not undo it.
    bool anyMissing = !done();
    out << "after loading:\n"
        << assetListing(*deck, *theme, cache, &anyMissing);
    return anyMissing ? 1 : 0;
}

} // namespace sm::dump
