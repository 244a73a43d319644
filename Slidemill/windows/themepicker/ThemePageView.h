#pragma once
// One page of the theme picker: a centred row of theme tiles, 187 points
// wide and 16 apart, as many as fit its width. It is given every group from
// its first one to the end of the list and shows the first ones that fit;
// on the last of several pages the places after the last group are empty,
// so that its tiles line up with those of the full pages.
//
// The row is (re)built by the layout pass: a new width adds or removes only
// the difference and keeps the other tiles; new tiles fade in and the row
// slides to its new width over 0.25 s (at once on a page that was empty).
// A click on a tile sets selectedTheme; a new selection reconfigures only
// the tiles of the old and the new selected theme.

#include "windows/themepicker/ThemeView.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QPropertyAnimation;

namespace sm {

class ThemePageView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(sm::Theme::Ptr selectedTheme READ selectedTheme WRITE setSelectedTheme NOTIFY selectedThemeChanged)
public:
    explicit ThemePageView(ThemeThumbnailProviderSource providerSource, QWidget* parent = nullptr);

    const std::vector<std::vector<Theme::Ptr>>& themeGroups() const { return m_themeGroups; }
    // Removes every tile; the next layout pass builds them again.
    void setThemeGroups(std::vector<std::vector<Theme::Ptr>> groups);
    const Theme::Ptr& selectedTheme() const { return m_selectedTheme; }
    void setSelectedTheme(Theme::Ptr theme);
    bool isLastPage() const { return m_lastPage; }
    void setLastPage(bool lastPage);

    // Tiles that fit the width, at least one.
    static std::size_t maximumNumberOfThumbnailsForBounds(const QRectF& bounds);
    std::size_t maximumNumberOfThumbnails() const;
    // The tiles in order: ThemeViews, then on a last page empty places.
    std::vector<QWidget*> thumbnails() const;
    QWidget& thumbnailContainer() const { return *m_thumbnailContainer; }
    // Runs the layout pass now when one is due.
    void layoutIfNeeded();

    // A tile's action: its group in the tile's chosen scheme is selected.
    void selectedThumbnail(ThemeView* tile);

signals:
    void selectedThemeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setNeedsLayout();
    void layoutThumbnails();
    void clear();
    void addOrRemoveThumbnailsToFillAvailableSpace();
    void addThumbnailsToFillAvailableSpace();
    void addThumbnailAtIndex(std::size_t index);
    ThemeView* thumbnailViewForIndex(std::size_t index);
    void updateThumbnailForTheme(const Theme::Ptr& theme);
    QRect containerFrameForCount(std::size_t count) const;
    void placeTiles();

    ThemeThumbnailProviderSource m_providerSource;
    std::vector<std::vector<Theme::Ptr>> m_themeGroups;
    Theme::Ptr m_selectedTheme;
    bool m_lastPage = false;
    QWidget* m_thumbnailContainer;
    std::vector<QWidget*> m_tiles;
    bool m_layoutScheduled = false;
    bool m_fadeNewTiles = false;
    QPointer<QPropertyAnimation> m_slide;
};

} // namespace sm
