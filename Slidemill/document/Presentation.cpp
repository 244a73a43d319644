/*
 * Binds a slide deck to its file, theme and aspect ratio, and renews stylesheets, assets and
 * thumbnails when one of them changes. A different theme or ratio is written to the file's
 * attributes and then goes through updateForCurrentTheme, while a new deck goes through
 * updateForSlideDeck, which announces it last. When a slide's assets have finished loading, a
 * notification leads to a new thumbnail, and the first slide's thumbnail is also stored with the
 * file.
 */
#include "document/Presentation.h"

#include "document/export/ReadableSlidePdf.h"
#include "foundation/MainThread.h"
#include "foundation/PresentationFileAttributes.h"
#include "foundation/Services.h"
#include "foundation/StringExtras.h"
#include "platform/Log.h"
#include "rendering/assets/ThumbnailSizeProvider.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "themes/PresenterNotesStylesheet.h"
#include "themes/ThemeManager.h"

#include "SlidemillLib/Hash.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace sm {

std::shared_ptr<Presentation> Presentation::presentationWithSlideDeck(SlideDeckPtr slideDeck, const QUrl& url,
                                                                      ThemeManager* themeManager)
{
    // The constructor is private, so std::make_shared could not call it. A null themeManager
    // selects the shared one; either is held by reference and must outlive the presentation.
    return std::shared_ptr<Presentation>(
        new Presentation(std::move(slideDeck), url, themeManager ? *themeManager : Services::current().themeManager()));
}

Presentation::Presentation(SlideDeckPtr slideDeck, const QUrl& url, ThemeManager& themeManager)
    : m_url(url)
    , m_slideDeck(std::move(slideDeck))
    , m_themeManager(themeManager)
{
    m_thumbnailsManager
        = std::make_unique<PresentationThumbnailsManager>(*this, std::make_unique<ThumbnailSizeProvider>(*this, 1.0));
    m_thumbnailsManager->setDelegate(this);
    // The thumbnails manager must exist by now: a stored ratio other than the default runs
    // setAspectRatio, which reaches updateForCurrentTheme and uses the manager. The theme comes
    // before the ratio so that the same pass can prepare its stylesheets for the stored ratio.
    loadTheme();
    loadAspectRatio();
    updateIdentifier();
    // No sender is named, so progress from the loaders of other presentations can arrive too; the
    // handler picks out its own slides by comparing them.
    m_assetProgressObservation = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(SlideDeckAssetLoader::progressNotification), nullptr,
        [this](const Notification& notification) { updateAssetDownloadProgress(notification); });
}

Presentation::~Presentation()
{
    // The observation ends first because its handler asks the thumbnails manager for new pictures,
    // and the manager is destroyed next.
    m_assetProgressObservation.reset();
    // The manager reads this presentation until it is gone.
    m_thumbnailsManager.reset();
}

void Presentation::loadTheme()
{
    // A theme named by the deck wins, and the file's attributes are then not read at all. In that
    // case m_holdsThemeAttributes stays false, so restoreLostFileAttributes does not write the
    // deck's theme into the file.
    std::optional<ThemeDescriptor> descriptor = m_slideDeck ? m_slideDeck->defaultThemeDescriptor() : std::nullopt;
    if (!descriptor) {
        const std::optional<QString> theme = SlidemillAttributes::slidemillTheme(m_url);
        const std::optional<QString> variant = SlidemillAttributes::slidemillVariant(m_url);
        m_holdsThemeAttributes = theme.has_value();
        descriptor = ThemeDescriptor(theme, variant);
    }
    m_theme = m_themeManager.themeWithDescriptor(descriptor);
    if (m_theme && m_slideDeck)
        m_theme->prepareStylesheetsForSlideDeck(m_slideDeck, aspectRatio());
}

void Presentation::loadAspectRatio()
{
    const qint64 stored = SlidemillAttributes::slidemillAspectRatio(m_url);
    if (stored != SlidemillAttributes::NotFound) {
        // Set here and not left to setAspectRatio, which returns early when the stored value
        // equals the default 16:9. Without this line a stored 0 would not be put back after an
        // editor dropped it.
        m_holdsAspectRatioAttribute = true;
        setAspectRatio(AspectRatio(stored));
    }
}

void Presentation::updateIdentifier()
{
    m_identifier = SlidemillAttributes::slidemillIdentifier(m_url);
    if (m_identifier)
        return;
    // The new identifier is kept in memory as well as written to the file, so that the same one
    // can be restored if a save drops the attribute.
    m_identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    SlidemillAttributes::setSlidemillIdentifier(m_url, m_identifier);
}

void Presentation::restoreLostFileAttributes()
{
    // Each attribute is written only if the file lacks it, so a value found there is left alone
    // even when it differs from the one held here. The variant has no test of its own: it is
    // written only along with a missing theme.
    if (m_identifier && !SlidemillAttributes::slidemillIdentifier(m_url))
        SlidemillAttributes::setSlidemillIdentifier(m_url, m_identifier);
    if (m_holdsThemeAttributes && m_theme && !SlidemillAttributes::slidemillTheme(m_url)) {
        SlidemillAttributes::setSlidemillTheme(m_url, m_theme->identifier());
        if (m_theme->variant())
            SlidemillAttributes::setSlidemillVariant(m_url, m_theme->variant()->identifier());
    }
    if (m_holdsAspectRatioAttribute && SlidemillAttributes::slidemillAspectRatio(m_url) == SlidemillAttributes::NotFound)
        SlidemillAttributes::setSlidemillAspectRatio(m_url, quint64(m_aspectRatio));
}

bool Presentation::hasPresenterNotes() const
{
    return m_slideDeck && m_slideDeck->hasPresenterNotes();
}

QString Presentation::basePath() const
{
    return QFileInfo(m_url.toLocalFile()).path();
}

void Presentation::updateForSlideDeck(SlideDeckPtr slideDeck, std::optional<SlideDeckDiff> diff)
{
    AssertMainThread();
    if (diff && diff->slideDeckOptionsChanged()) {
        // setTheme runs while m_slideDeck is still the previous deck, so the stylesheets it
        // prepares are for that deck. This is why they are prepared again below for the new one.
        if (diff->defaultThemeChanged())
            setTheme(m_themeManager.themeWithDescriptor(slideDeck ? slideDeck->defaultThemeDescriptor() : std::nullopt));
        else
            m_thumbnailsManager->clearCachedThumbnails();
    }
    if (m_theme && slideDeck)
        m_theme->prepareStylesheetsForSlideDeck(slideDeck, aspectRatio());
    // The parameter is empty after this move. loadAssets reads the member, so it has to come after
    // this line.
    m_slideDeck = std::move(slideDeck);
    loadAssets();
    restoreLostFileAttributes();
    // The diff is moved into a shared constant object that the signal can hand to several
    // listeners; it must not be read after this line. Without a diff the pointer is null and no
    // thumbnails are dropped here.
    const SlideDeckDiffPtr changes = diff ? std::make_shared<const SlideDeckDiff>(std::move(*diff)) : nullptr;
    // The thumbnails of replaced slides go before any view asks again.
    if (changes)
        m_thumbnailsManager->slidesDidChange(*changes);
    // Comes last, so that listeners asking back find the new deck, its asset loader and the
    // restored attributes in place.
    emit slidesChanged(changes);
}

void Presentation::setTheme(Theme::Ptr theme)
{
    // Themes are compared by pointer, not by content. A null theme, such as a failed lookup, keeps
    // the current one, though themeChanged is still emitted.
    if (theme != m_theme && theme) {
        m_theme = std::move(theme);
        m_holdsThemeAttributes = true;
        SlidemillAttributes::setSlidemillTheme(m_url, m_theme->identifier());
        if (m_theme->variant())
            SlidemillAttributes::setSlidemillVariant(m_url, m_theme->variant()->identifier());
        updateForCurrentTheme();
    }
    emit themeChanged();
}

void Presentation::setAspectRatio(AspectRatio aspectRatio)
{
    if (aspectRatio == m_aspectRatio)
        return;
    // The member is set before updateForCurrentTheme, which prepares the stylesheets with the
    // ratio it reads from there. The signals follow once everything has been renewed.
    m_aspectRatio = aspectRatio;
    m_holdsAspectRatioAttribute = true;
    SlidemillAttributes::setSlidemillAspectRatio(m_url, quint64(aspectRatio));
    updateForCurrentTheme();
    emit aspectRatioChanged();
    emit referenceSizeChanged();
}

void Presentation::updateForCurrentTheme()
{
    if (m_theme && m_slideDeck)
        m_theme->prepareStylesheetsForSlideDeck(m_slideDeck, aspectRatio());
    // Running operations are cancelled before the cache is cleared, so that a picture begun with
    // the old look does not end up among the new ones.
    m_thumbnailsManager->cancelAllThumbnailOperations();
    m_thumbnailsManager->clearCachedThumbnails();
    loadAssets();
}

std::size_t Presentation::indexOfSlideToPresentForIndex(std::size_t index, const std::vector<std::size_t>& inserted,
                                                        const std::vector<std::size_t>& deleted)
{
    // Insertions take precedence over deletions, and the list need not be sorted: inserted 5 and 4
    // give 4, whatever the index was.
    if (!inserted.empty())
        return *std::min_element(inserted.begin(), inserted.end());
    std::size_t result = index;
    // With index 3 and slides 2 and 3 deleted, the result steps down to 1. The test for 0 comes
    // first and keeps the unsigned value from wrapping when slide 0 was deleted too.
    while (result > 0 && std::find(deleted.begin(), deleted.end(), result) != deleted.end())
        --result;
    return result;
}

QString Presentation::markdownForImageURLs(const QList<QUrl>& urls) const
{
    QString prefix = basePath();
    // The closing slash makes the prefix match whole folder names: "/talks/" is not a prefix of
    // "/talks-old/a.png", while "/talks" would be. The root folder already ends in one.
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    QStringList lines;
    for (const QUrl& url : urls) {
        const QString location = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
        const QString path = StringExtras::brk_stringByRemovingPrefix(location, prefix);
        lines << QStringLiteral("![](%1)").arg(StringExtras::brk_stringByEscapingBrackets(path));
    }
    return lines.join(QLatin1Char('\n'));
}

QVariantMap Presentation::statisticsWithFullInformation(bool fullInformation) const
{
    QVariantMap statistics;
    // Holds a hash of the URL's text, so the path itself does not appear in the statistics.
    statistics.insert(QStringLiteral("file"), QVariant::fromValue(quint64(hashValue(m_url.toString()))));
    statistics.insert(QStringLiteral("theme"), m_theme ? m_theme->identifier() : QString());
    statistics.insert(QStringLiteral("colorScheme"), m_theme ? m_theme->variantName() : QString());
    statistics.insert(QStringLiteral("aspectRatio"), qint64(m_aspectRatio));
    if (fullInformation)
        statistics.insert(QStringLiteral("slides"), m_slideDeck ? m_slideDeck->statistics() : QVariantList());
    return statistics;
}

void Presentation::thumbnailForSlideAtIndex(std::size_t index, PresentationThumbnailsManager::CompletionHandler handler)
{
    m_thumbnailsManager->thumbnailForSlideAtIndex(index, std::move(handler));
}

void Presentation::cancelThumbnailGenerationForSlideIndex(std::size_t index)
{
    m_thumbnailsManager->cancelThumbnailGenerationForSlideIndex(index);
}

void Presentation::cancelAllThumbnailOperations()
{
    m_thumbnailsManager->cancelAllThumbnailOperations();
}

void Presentation::presentationThumbnailsManagerDidGenerateThumbnail(PresentationThumbnailsManager&,
                                                                     const Image& thumbnail, std::size_t slideIndex)
{
    emit slideThumbnailChanged(slideIndex);
    // Only the first slide's picture stands for the file.
    if (slideIndex == 0)
        storeThumbnailAsExtendedAttribute(thumbnail);
}

void Presentation::storeThumbnailAsExtendedAttribute(const Image& thumbnail)
{
    const std::optional<QByteArray> png = ImageExtras::brk_pngData(thumbnail);
    if (!png)
        return;
    // The thumbnail is kept under the file's identifier: a file that lost
    // it (saved anew by an editor) gets this presentation's back first,
    // never a new one.
    restoreLostFileAttributes();
    SlidemillAttributes::setSlidemillThumbnail(m_url, png);
}

void Presentation::loadAssets()
{
    // The old loader goes first: its slides' loaders are shared by nothing
    // else, and its progress must not arrive after the new one's.
    m_assetLoader.reset();
    // Needs m_slideDeck and m_theme to be final, since the loader is built from both; callers
    // change them first and then call this.
    m_assetLoader = std::make_unique<SlideDeckAssetLoader>(m_slideDeck, m_theme);
    m_assetLoader->loadAllAssets();
}

double Presentation::assetLoadingProgressForSlide(const Slide& slide) const
{
    if (!m_assetLoader)
        return 0.0;
    const double fraction = m_assetLoader->fractionCompletedForSlide(slide);
    // Finished and not yet begun both read 0, so a caller can show progress for any value above 0:
    // 0.5 stays 0.5, 1.0 becomes 0.
    return fraction == 1.0 ? 0.0 : fraction;
}

void Presentation::updateAssetDownloadProgress(const Notification& notification)
{
    // The cast is unchecked and relies on the sender of this notification passing a Slide as its
    // object.
    const auto* slide = static_cast<const Slide*>(notification.object);
    const float progress = notification.userInfo.value(QString::fromLatin1(SlideDeckAssetLoader::progressKey)).toFloat();
    if (!slide || progress != 1.0f || !m_slideDeck)
        return;
    const std::vector<SlidePtr>& slides = m_slideDeck->slides();
    for (std::size_t index = 0; index < slides.size(); ++index) {
        // Slides are compared by value, and the loop goes on after a match: if slides 2 and 5 are
        // equal, both get a new thumbnail from one notification.
        if (!(*slides[index] == *slide))
            continue;
        m_thumbnailsManager->generateThumbnailForSlideWithIndex(
            index, [this, index](const Image&) { emit slideThumbnailChanged(index); });
    }
}

QByteArray Presentation::pdfForSlideAtIndex(std::size_t index) const
{
    const SlidePtr slide = slideAtIndex(index);
    // An index past the end and a failed preparation both give an empty array, so callers need
    // only test for emptiness.
    if (!slide)
        return {};
    OffScreenSlideRenderer renderer(referenceSize(), false);
    if (!renderer.prepare(slide, *this, std::nullopt))
        return {};
    return readableSlidePdf(renderer);
}

QString Presentation::presenterNotesForSlide(const Slide& slide) const
{
    return scriptPresenterNotes(slide);
}

std::optional<QString> Presentation::analyticsThemeIdentifier() const
{
    return m_theme ? std::optional<QString>(m_theme->identifier()) : std::nullopt;
}

std::optional<QString> Presentation::analyticsColorSchemeIdentifier() const
{
    // No theme and a theme without a variant give the same empty answer.
    if (!m_theme || !m_theme->variant())
        return std::nullopt;
    return m_theme->variant()->identifier();
}

} // namespace sm
