/*
 * Builds and drives one tile of the theme picker. configureForThemes() picks the theme to show
 * from a group and hands out its parts: a picture provider to the thumbnail view, the name to the
 * label, one colour per theme to the swatches. setSelected() then switches the focus ring, the
 * swatches' fade and whether the swatches or the tile get the clicks there. Tile clicks and swatch
 * clicks both end in triggered(); choosing the theme is left to the listener.
 */
#include "windows/themepicker/ThemeView.h"

#include "toolkit/AppStylesheet.h"
#include "toolkit/HorizontalSelectionView.h"
#include "toolkit/TextField.h"
#include "toolkit/ViewHelpers.h"
#include "windows/themepicker/ThemeThumbnailFocusView.h"
#include "windows/themepicker/ThemeThumbnailView.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

#include <algorithm>

namespace sm {

namespace {

constexpr int labelGap = 8;
constexpr int swatchesGap = 6;
constexpr int swatchesFadeInMilliseconds = 450;
constexpr int swatchesFadeOutMilliseconds = 200;

} // namespace

ThemeView::ThemeView(ThemeThumbnailProviderSource providerSource, QWidget* parent)
    : QWidget(parent)
    , m_providerSource(std::move(providerSource))
{
    setupSubviews();
    setAccessibleName(QString());
}

void ThemeView::setupSubviews()
{
    m_focusRingView = new ThemeThumbnailFocusView(this);
    m_focusRingView->hide();
    m_thumbnailView = new ThemeThumbnailView(this);
    m_label = new TextField(this);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_swatches = new ColorSchemeSwatchesView(this);
    m_swatches->setHorizontalSpacing(4);
    setViewAlpha(*m_swatches, 0.0);
    // Only the selected tile's swatches take clicks; elsewhere the click
    // selects the tile.
    m_swatches->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a click picks a scheme, not a selection made from code.
    connect(m_swatches, &HorizontalSelectionView::activated, this, &ThemeView::swatchActivated);
    layoutSubviews();
}

void ThemeView::layoutSubviews()
{
    const int w = width();
    m_focusRingView->setGeometry(0, 0, w, FocusFrameHeight);
    // The picture sits 3 points inside the frame: 3 + 102 + 3 gives the frame's height of 108, and
    // a tile 166 wide gets a picture 160 wide. Below a width of 6 the picture gets 0, not a
    // negative width.
    m_thumbnailView->setGeometry(ThumbnailInset, ThumbnailInset, std::max(0, w - 2 * ThumbnailInset), ThumbnailHeight);
    const int labelTop = ThumbnailInset + ThumbnailHeight + labelGap;
    const int labelHeight = m_label->sizeHint().height();
    m_label->setGeometry(0, labelTop, w, labelHeight);
    const QSize swatches = m_swatches->sizeHint();
    m_swatches->setGeometry((w - swatches.width()) / 2, labelTop + labelHeight + swatchesGap, swatches.width(), swatches.height());
}

void ThemeView::resizeEvent(QResizeEvent*) { layoutSubviews(); }

void ThemeView::configureForThemes(const std::vector<Theme::Ptr>& group, const Theme::Ptr& selectedTheme)
{
    if (group.empty())
        return;
    const auto found = selectedTheme ? std::find_if(group.begin(), group.end(),
                                                    [&](const Theme::Ptr& theme) { return theme->isEqual(*selectedTheme); })
                                     : group.end();
    const bool inGroup = found != group.end();
    const Theme::Ptr provider = inGroup ? *found : group.front();
    // Compares pointers, not values: the provider source is asked again only when the shown theme
    // is another object.
    if (provider != m_providerTheme) {
        m_providerTheme = provider;
        setThumbnailProvider(m_providerSource ? m_providerSource(provider) : nullptr);
    }
    m_label->setAttributedStringValue(provider->name(), appStyle().themeTitleAttributes());
    setAccessibleName(provider->name());
    setSelected(inGroup);
    std::vector<QColor> colors;
    // A theme without a swatch colour adds an invalid QColor, so that swatch i still stands for
    // group[i].
    for (const Theme::Ptr& theme : group)
        colors.push_back(theme->variant() && theme->variant()->swatchColor ? *theme->variant()->swatchColor : QColor());
    m_swatches->setNumberOfItems(group.size());
    m_swatches->setColors(colors);
    setSelectedColorSchemeIndex(inGroup ? std::size_t(found - group.begin()) : 0);
    layoutSubviews();
}

void ThemeView::setSelected(bool selected)
{
    // Configuring the tile again with the same state must not restart the fade.
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_focusRingView->setVisible(selected);
    m_swatches->setAttribute(Qt::WA_TransparentForMouseEvents, !selected);
    // An earlier fade left running would go on writing its own alpha against the new one. The new
    // fade starts from the alpha reached so far: deselecting at 0.4 runs from 0.4 to 0 in 200 ms,
    // without a jump.
    for (QPropertyAnimation* running : m_swatches->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly))
        running->stop();
    QPropertyAnimation* fade = AnimationExtras::brk_animationFromAlpha(*m_swatches, viewAlpha(*m_swatches), selected ? 1.0 : 0.0);
    fade->setDuration(selected ? swatchesFadeInMilliseconds : swatchesFadeOutMilliseconds);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ThemeView::setSelectedColorSchemeIndex(std::size_t index)
{
    m_selectedColorSchemeIndex = index;
    m_swatches->setSelectedIndex(index);
}

void ThemeView::setThumbnailProvider(std::shared_ptr<ThemeThumbnailProvider> provider)
{
    m_thumbnailView->setThumbnailProvider(std::move(provider));
}

void ThemeView::swatchActivated(HorizontalSelectionView* view)
{
    // The view already holds the clicked swatch while the member still holds the previous index,
    // so comparing the two tells a new pick from a click on the current scheme.
    if (view->selectedIndex() == m_selectedColorSchemeIndex)
        return;
    m_selectedColorSchemeIndex = view->selectedIndex();
    emit triggered(this);
}

QString ThemeView::accessibilityTitle() const { return m_label->stringValue(); }

void ThemeView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ThemeView::mouseReleaseEvent(QMouseEvent* event)
{
    // A left press dragged off the tile before its release is no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit triggered(this);
}

} // namespace sm
