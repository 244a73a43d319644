/*
 * Builds a row of theme tiles inside a container widget and keeps it centred as the page changes
 * width. Tile i stands for group i, and this shared index links the two lists when a click is
 * resolved or a tile refreshed. New groups empty the row and schedule a layout pass, while a
 * resize runs the pass at once; the pass adds or deletes tiles at the end of the row, then places
 * or animates it. A selection needs no pass: it refreshes the tiles concerned and emits
 * selectedThemeChanged.
 */
#include "windows/themepicker/ThemePageView.h"

#include "toolkit/ViewHelpers.h"
#include "windows/themepicker/ThemePaging.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>

namespace sm {

namespace {

constexpr int rowAnimationMilliseconds = 250;

// Compares by value, so that a selected theme which is a different object from the list's still
// finds its tile.
bool groupHolds(const std::vector<Theme::Ptr>& group, const Theme& theme)
{
    return std::any_of(group.begin(), group.end(), [&](const Theme::Ptr& member) { return member->isEqual(theme); });
}

} // namespace

ThemePageView::ThemePageView(ThemeThumbnailProviderSource providerSource, QWidget* parent)
    : QWidget(parent)
    , m_providerSource(std::move(providerSource))
    , m_thumbnailContainer(new QWidget(this))
{
    m_thumbnailContainer->setObjectName(QStringLiteral("thumbnailContainer"));
}

std::size_t ThemePageView::maximumNumberOfThumbnailsForBounds(const QRectF& bounds)
{
    return ThemePaging::maximumNumberOfThumbnailsForWidth(bounds.width());
}

std::size_t ThemePageView::maximumNumberOfThumbnails() const { return maximumNumberOfThumbnailsForBounds(QRectF(rect())); }

std::vector<QWidget*> ThemePageView::thumbnails() const { return m_tiles; }

void ThemePageView::setThemeGroups(std::vector<std::vector<Theme::Ptr>> groups)
{
    m_themeGroups = std::move(groups);
    clear();
    setNeedsLayout();
}

void ThemePageView::setLastPage(bool lastPage)
{
    if (lastPage == m_lastPage)
        return;
    m_lastPage = lastPage;
    setNeedsLayout();
}

void ThemePageView::setSelectedTheme(Theme::Ptr theme)
{
    // Compares pointers, unlike groupHolds: an equal theme in another object counts as a change
    // and is announced.
    if (theme == m_selectedTheme)
        return;
    // The new selection is stored before either tile is refreshed, because both are configured
    // from m_selectedTheme; the old tile would otherwise keep its mark.
    const Theme::Ptr previous = std::exchange(m_selectedTheme, std::move(theme));
    if (previous)
        updateThumbnailForTheme(previous);
    if (m_selectedTheme)
        updateThumbnailForTheme(m_selectedTheme);
    emit selectedThemeChanged();
}

void ThemePageView::updateThumbnailForTheme(const Theme::Ptr& theme)
{
    for (std::size_t g = 0; g < m_themeGroups.size(); ++g) {
        if (!groupHolds(m_themeGroups[g], *theme))
            continue;
        // A group beyond the tiles that fit, or one whose tile is not built yet, has nothing to
        // refresh; a tile built later reads m_selectedTheme itself.
        if (g < m_tiles.size())
            if (auto* tile = qobject_cast<ThemeView*>(m_tiles[g]))
                tile->configureForThemes(m_themeGroups[g], m_selectedTheme);
        return;
    }
}

void ThemePageView::clear()
{
    if (m_slide)
        m_slide->stop();
    for (QWidget* tile : m_tiles)
        delete tile;
    m_tiles.clear();
}

void ThemePageView::setNeedsLayout()
{
    if (m_layoutScheduled)
        return;
    // Several changes in one turn of the event loop share one pass, such as new groups followed by
    // a new last-page flag.
    m_layoutScheduled = true;
    QTimer::singleShot(0, this, &ThemePageView::layoutIfNeeded);
}

void ThemePageView::layoutIfNeeded()
{
    if (!m_layoutScheduled)
        return;
    m_layoutScheduled = false;
    layoutThumbnails();
}

void ThemePageView::resizeEvent(QResizeEvent*)
{
    // Cancels a scheduled pass: its timer still fires, but layoutIfNeeded then finds the flag
    // cleared.
    m_layoutScheduled = false;
    layoutThumbnails();
}

QRect ThemePageView::containerFrameForCount(std::size_t count) const
{
    // Three tiles take 3 * 187 + 2 * 16 = 593, so a page 700 wide puts them at x = 53. Zero is
    // handled apart because count - 1 would wrap. A page narrower than its one tile gets a
    // negative x, which clips the tile on both sides.
    const int w = count == 0 ? 0 : int(count * ThemePaging::TileWidth + (count - 1) * ThemePaging::TileSpacing);
    return QRect((width() - w) / 2, 0, w, height());
}

void ThemePageView::placeTiles()
{
    for (std::size_t i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setGeometry(int(i * (ThemePaging::TileWidth + ThemePaging::TileSpacing)), 0, int(ThemePaging::TileWidth),
                                m_thumbnailContainer->height());
}

// Compares the row before and after tiles are added or removed, and animates just when the count
// of a filled row changed. The old frame has to be read first, since it is where the slide starts.
void ThemePageView::layoutThumbnails()
{
    const std::size_t before = m_tiles.size();
    const QRect oldFrame = before == 0 ? containerFrameForCount(0) : m_thumbnailContainer->geometry();
    if (before != maximumNumberOfThumbnails()) {
        m_fadeNewTiles = before != 0;
        addOrRemoveThumbnailsToFillAvailableSpace();
    }
    const QRect newFrame = containerFrameForCount(m_tiles.size());
    if (m_tiles.size() == before || before == 0) {
        // Nothing came or went, or the page was empty: no animation.
        if (m_slide)
            m_slide->stop();
        m_thumbnailContainer->setGeometry(newFrame);
        placeTiles();
        for (QWidget* tile : m_tiles)
            tile->setGraphicsEffect(nullptr);
        return;
    }
    // The container takes the wider of the two widths for the whole slide, or it would clip tiles:
    // going from 3 to 4 it is 796 wide, not 593. The finished handler sets the exact frame
    // afterwards.
    m_thumbnailContainer->setGeometry(oldFrame.x(), 0, std::max(oldFrame.width(), newFrame.width()), height());
    placeTiles();
    if (m_slide)
        m_slide->stop();
    auto* group = new QParallelAnimationGroup(this);
    auto* slide = new QPropertyAnimation(m_thumbnailContainer, "geometry", group);
    slide->setDuration(rowAnimationMilliseconds);
    slide->setStartValue(QRect(oldFrame.x(), 0, m_thumbnailContainer->width(), height()));
    slide->setEndValue(QRect(newFrame.x(), 0, m_thumbnailContainer->width(), height()));
    group->addAnimation(slide);
    m_slide = slide;
    std::vector<QPointer<QWidget>> fading;
    for (QWidget* tile : m_tiles) {
        // Besides the new tiles, which start at 0, this picks up tiles that an interrupted pass
        // left partly faded; they continue from the alpha they have.
        if (viewAlpha(*tile) >= 1.0)
            continue;
        QPropertyAnimation* fade = AnimationExtras::brk_animationFromAlpha(*tile, viewAlpha(*tile), 1.0);
        fade->setDuration(rowAnimationMilliseconds);
        fade->setParent(group);
        group->addAnimation(fade);
        fading.emplace_back(tile);
    }
    connect(group, &QAbstractAnimation::finished, this, [this, fading] {
        m_thumbnailContainer->setGeometry(containerFrameForCount(m_tiles.size()));
        // A tile that keeps an opacity effect would hide its own fading
        // swatches: nested effects do not paint.
        for (const QPointer<QWidget>& tile : fading)
            if (tile)
                tile->setGraphicsEffect(nullptr);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ThemePageView::addOrRemoveThumbnailsToFillAvailableSpace()
{
    const std::size_t wanted = maximumNumberOfThumbnails();
    if (m_tiles.size() > wanted) {
        // Tiles go from the end, so those that stay keep their index and with it their group.
        for (std::size_t i = wanted; i < m_tiles.size(); ++i)
            delete m_tiles[i];
        m_tiles.resize(wanted);
    } else if (m_tiles.size() < wanted && m_themeGroups.size() >= m_tiles.size()) {
        addThumbnailsToFillAvailableSpace();
    }
}

void ThemePageView::addThumbnailsToFillAvailableSpace()
{
    const std::size_t wanted = maximumNumberOfThumbnails();
    for (std::size_t i = m_tiles.size(); i < wanted; ++i) {
        // With 2 groups and room for 4, an ordinary page stops at two tiles, while a last page
        // goes on and fills places 2 and 3 with empty widgets.
        if (i >= m_themeGroups.size() && !m_lastPage)
            break;
        addThumbnailAtIndex(i);
    }
}

ThemeView* ThemePageView::thumbnailViewForIndex(std::size_t index)
{
    auto* tile = new ThemeView(m_providerSource, m_thumbnailContainer);
    tile->configureForThemes(m_themeGroups[index], m_selectedTheme);
    connect(tile, &ThemeView::triggered, this, &ThemePageView::selectedThumbnail);
    return tile;
}

void ThemePageView::addThumbnailAtIndex(std::size_t index)
{
    QWidget* tile = index < m_themeGroups.size() ? thumbnailViewForIndex(index) : new QWidget(m_thumbnailContainer);
    if (index >= m_themeGroups.size())
        tile->setObjectName(QStringLiteral("themePlaceholder"));
    // A page that had tiles fades its new ones in.
    if (m_fadeNewTiles)
        setViewAlpha(*tile, 0.0);
    // A child added to a parent that is already visible stays hidden until it is shown. The alpha
    // is set before this, so a fading tile does not flash up in full.
    tile->show();
    m_tiles.push_back(tile);
}

void ThemePageView::selectedThumbnail(ThemeView* tile)
{
    const auto position = std::find(m_tiles.begin(), m_tiles.end(), tile);
    if (position == m_tiles.end())
        return;
    const std::size_t g = std::size_t(position - m_tiles.begin());
    if (g >= m_themeGroups.size() || m_themeGroups[g].empty())
        return;
    // The tile's scheme index is clamped to the group: index 5 in a group of 3 picks the theme at
    // 2. The check for an empty group above keeps size() - 1 from wrapping.
    const std::size_t scheme = std::min(tile->selectedColorSchemeIndex(), m_themeGroups[g].size() - 1);
    setSelectedTheme(m_themeGroups[g][scheme]);
}

} // namespace sm
