#pragma once
// One open presentation as every window, view and exporter sees it: the
// current deck, the file it came from, the theme bound to one colour scheme,
// the aspect ratio with the sizes that follow from it, the thumbnails of its
// slides and the loading of its assets.
//
// The theme, scheme, aspect ratio and identifier are kept in the file's
// attributes (SlidemillAttributes) so that they survive closing the file.
// Editors that save by writing a new file (or by renaming the old one away)
// drop those attributes; after every new deck the presentation writes back
// the ones it holds that the file no longer carries.
//
// Everything that shows the presentation follows it through its signals:
// slidesChanged after every applied deck, themeChanged, aspectRatioChanged
// (with referenceSizeChanged) and slideThumbnailChanged when a slide's
// picture was rendered again. The document that owns the presentation
// applies its decks. Main thread only: a deck applied from any other thread
// stops the program.

#include "analytics/AnalyticsPresentation.h"
#include "model/ScriptSlide.h"
#include "platform/NotificationCenter.h"
#include "rendering/SlidePresentation.h"
#include "rendering/assets/PresentationThumbnailsManager.h"
#include "rendering/assets/SlideDeckAssetLoader.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace sm {

class ThemeManager;

class Presentation : public QObject,
                     public SlidePresentation,
                     public ScriptablePresentation,
                     public AnalyticsPresentation,
                     public PresentationThumbnailsManagerDelegate {
    Q_OBJECT

public:
    // Creation reads the file's attributes: the theme comes from the deck's
    // "theme" metadata, else from the file; a stored aspect ratio is applied;
    // a file without an identifier is given one. The registry is the shared
    // one unless given.
    static std::shared_ptr<Presentation> presentationWithSlideDeck(SlideDeckPtr slideDeck, const QUrl& url,
                                                                   ThemeManager* themeManager = nullptr);
    ~Presentation() override;

    // SlidePresentation, ScriptablePresentation
    SlideDeckPtr slideDeck() const override { return m_slideDeck; }
    Theme::Ptr theme() const override { return m_theme; }
    AspectRatio aspectRatio() const override { return m_aspectRatio; }
    // A one-page PDF of the complete slide (every build item shown) at the
    // reference size; empty past the end.
    QByteArray pdfForSlideAtIndex(std::size_t index) const override;
    QString presenterNotesForSlide(const Slide& slide) const override;

    // AnalyticsPresentation
    std::optional<QString> analyticsThemeIdentifier() const override;
    std::optional<QString> analyticsColorSchemeIdentifier() const override;
    qint64 analyticsAspectRatio() const override { return qint64(m_aspectRatio); }
    QUrl analyticsFileURL() const override { return m_url; }

    const QUrl& url() const { return m_url; }
    // 0 is 16:9, 1 is 4:3; any other value (a hand-edited attribute) is kept
    // as it is and sizes like 16:9.
    qint64 aspectRatioValue() const { return qint64(m_aspectRatio); }
    bool hasPresenterNotes() const;
    ThemeManager& themeManager() const { return m_themeManager; }
    PresentationThumbnailsManager& thumbnailsManager() const { return *m_thumbnailsManager; }
    SlideDeckAssetLoader* assetLoader() const { return m_assetLoader.get(); }
    // The path of the file's folder.
    QString basePath() const;

    // Applies a new deck: a changed default theme is resolved and set, other
    // option changes clear the thumbnails; then the stylesheets are made,
    // the deck stored, its assets loaded and slidesChanged emitted.
    void updateForSlideDeck(SlideDeckPtr slideDeck, std::optional<SlideDeckDiff> diff);

    // A different theme object is stored, recorded in the file and applied;
    // the same object changes nothing (observers are told all the same).
    void setTheme(Theme::Ptr theme);
    // A different value is stored, recorded in the file and applied.
    void setAspectRatio(AspectRatio aspectRatio);
    // Prepares the stylesheets again, drops every thumbnail and loads the
    // assets again.
    void updateForCurrentTheme();
    // Writes back the theme, scheme, aspect ratio and identifier that this
    // presentation holds and the file no longer carries (an editor saved a
    // new file in its place). Runs after every applied deck, and when a save
    // left the text as it was.
    void restoreLostFileAttributes();

    // Which slide a view that showed `index` shows after a new deck: the
    // first inserted slide when there is one, else the nearest slide at or
    // below `index` that was not deleted (0 at the bottom). Not clamped.
    static std::size_t indexOfSlideToPresentForIndex(std::size_t index, const std::vector<std::size_t>& inserted,
                                                     const std::vector<std::size_t>& deleted);

    // Markdown that embeds the files, one "![](path)" line each; files in the
    // presentation's folder or below get relative paths.
    QString markdownForImageURLs(const QList<QUrl>& urls) const;

    // "file", "theme", "colorScheme", "aspectRatio"; with full information
    // also "slides" (the deck's statistics).
    QVariantMap statisticsWithFullInformation(bool fullInformation) const;

    // Thumbnails, forwarded to the thumbnails manager.
    void thumbnailForSlideAtIndex(std::size_t index, PresentationThumbnailsManager::CompletionHandler handler);
    void cancelThumbnailGenerationForSlideIndex(std::size_t index);
    void cancelAllThumbnailOperations();

    // A new loader for the current deck and theme, loading every asset.
    void loadAssets();
    // The slide's loading fraction; a complete slide (exactly 1) reads 0.
    double assetLoadingProgressForSlide(const Slide& slide) const;

    void presentationThumbnailsManagerDidGenerateThumbnail(PresentationThumbnailsManager& manager,
                                                           const Image& thumbnail, std::size_t slideIndex) override;

signals:
    // A new deck was applied. The diff says what changed since the previous
    // deck; without one (null) any slide may have changed.
    void slidesChanged(const sm::SlideDeckDiffPtr& diff);
    // Emitted by every setTheme, also when the theme stayed the same.
    void themeChanged();
    void aspectRatioChanged();
    void referenceSizeChanged();
    // The slide's picture was rendered again (its thumbnail is new).
    void slideThumbnailChanged(std::size_t index);

private:
    Presentation(SlideDeckPtr slideDeck, const QUrl& url, ThemeManager& themeManager);
    void loadTheme();
    void loadAspectRatio();
    void updateIdentifier();
    void storeThumbnailAsExtendedAttribute(const Image& thumbnail);
    void updateAssetDownloadProgress(const Notification& notification);

    QUrl m_url;
    SlideDeckPtr m_slideDeck;
    Theme::Ptr m_theme;
    AspectRatio m_aspectRatio = AspectRatio::Ratio16x9;
    ThemeManager& m_themeManager;
    std::unique_ptr<PresentationThumbnailsManager> m_thumbnailsManager;
    std::unique_ptr<SlideDeckAssetLoader> m_assetLoader;
    // What this presentation has recorded in (or found on) the file, and so
    // puts back when a save drops it.
    bool m_holdsThemeAttributes = false;
    bool m_holdsAspectRatioAttribute = false;
    std::optional<QString> m_identifier;
    Observation m_assetProgressObservation;
};

} // namespace sm
