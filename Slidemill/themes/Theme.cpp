/*
 * Binds a theme to a colour scheme, prepares a stylesheet for each slide of a deck and finds the
 * theme's thumbnails. A deck must be prepared first, either all at once or on demand; both ways
 * reset the concrete theme's state and then make stylesheets through the same helper in slide
 * order. Lookups translate a slide object into its index and read the full list or the small
 * on-demand window, depending on the last preparation.
 */
#include "themes/Theme.h"

#include "themes/ThemeResources.h"

#include <QDir>
#include <QImageReader>

#include <typeinfo>

namespace sm {

Theme::Ptr Theme::themeWithVariant(VariantPtr variant) const
{
    // The virtual newInstance gives the copy its concrete class. Only the scheme is set on it; a
    // deck or stylesheets held by this theme do not carry over.
    Ptr theme = newInstance();
    theme->m_variant = std::move(variant);
    return theme;
}

QString Theme::variantName() const
{
    return m_variant ? m_variant->name.value_or(QString()) : QString();
}

void Theme::prepareStylesheetsForSlideDeck(const SlideDeckPtr& slideDeck, AspectRatio aspectRatio)
{
    // Deck and aspect ratio are stored first because makeStylesheetForSlideAtIndex reads them from
    // the members.
    m_slideDeck = slideDeck;
    m_aspectRatio = aspectRatio;
    m_onDemand = false;
    m_madeOnDemand.clear();
    m_stylesheetsForSlides.clear();
    beginSlideDeck();
    // Filled in slide order, so position i belongs to slide i. Without a deck the list stays
    // empty.
    std::vector<StylesheetPtr> stylesheets;
    if (slideDeck) {
        stylesheets.reserve(slideDeck->numberOfSlides());
        for (std::size_t i = 0; i < slideDeck->numberOfSlides(); ++i)
            stylesheets.push_back(makeStylesheetForSlideAtIndex(i));
    }
    m_stylesheetsForSlides = std::move(stylesheets);
}

void Theme::prepareStylesheetsOnDemandForSlideDeck(const SlideDeckPtr& slideDeck, AspectRatio aspectRatio)
{
    m_slideDeck = slideDeck;
    m_aspectRatio = aspectRatio;
    m_stylesheetsForSlides.clear();
    m_onDemand = true;
    m_madeOnDemand.clear();
    // Goes together with beginSlideDeck: the concrete theme's state and the next index must both
    // stand at the first slide.
    m_nextOnDemand = 0;
    beginSlideDeck();
}

// Needs a deck and an index within it; neither is checked here.
Theme::StylesheetPtr Theme::makeStylesheetForSlideAtIndex(std::size_t index)
{
    const SlidePtr& slide = m_slideDeck->slides()[index];
    // Every slide gets a fresh copy of the scheme with its own colours in
    // place; the bound scheme itself never changes.
    const ThemeOverride& slideOverride = slide->options().themeOverride();
    const ThemeOverrideColors colors{slideOverride.backgroundColor(), slideOverride.textColor(), slideOverride.accentColor()};
    // An unbound theme passes a null scheme on to the concrete theme.
    VariantPtr slideVariant = m_variant ? VariantPtr(m_variant->variantByApplyingThemeOverride(&colors)) : nullptr;
    return createStylesheetForSlide(slide, m_aspectRatio, slideVariant);
}

// The window holds consecutive slides ending just before m_nextOnDemand. After slide 9 it holds 2
// to 9: asking for 4 finds it, while asking for 1 starts over and makes 0 and 1.
Theme::StylesheetPtr Theme::stylesheetMadeOnDemand(std::size_t index)
{
    for (const auto& [made, stylesheet] : m_madeOnDemand)
        if (made == index)
            return stylesheet;
    if (index < m_nextOnDemand) {
        // Passed already: the slides before it count, so start over.
        m_madeOnDemand.clear();
        m_nextOnDemand = 0;
        beginSlideDeck();
    }
    // A jump ahead still makes the slides in between, since a stylesheet may depend on those
    // before it.
    while (m_nextOnDemand <= index) {
        m_madeOnDemand.emplace_back(m_nextOnDemand, makeStylesheetForSlideAtIndex(m_nextOnDemand));
        ++m_nextOnDemand;
        if (m_madeOnDemand.size() > OnDemandKept)
            m_madeOnDemand.pop_front();
    }
    // The loop ran at least once and stopped right after making `index`, so the newest entry is
    // the one asked for.
    return m_madeOnDemand.back().second;
}

Theme::StylesheetPtr Theme::stylesheetForSlide(const Slide* slide) const
{
    if (!m_slideDeck || !slide)
        return nullptr;
    const std::optional<std::size_t> index = m_slideDeck->indexOfSlide(slide);
    if (!index)
        return nullptr;
    // Making a stylesheet changes only what the theme holds, never what it
    // answers; a theme is used on the main thread alone.
    if (m_onDemand)
        return const_cast<Theme*>(this)->stylesheetMadeOnDemand(*index);
    // The setters can leave the list shorter than the deck, for instance when a deck was set
    // without being prepared.
    if (*index >= m_stylesheetsForSlides.size())
        return nullptr;
    return m_stylesheetsForSlides[*index];
}

int Theme::thumbnailCount() const
{
    return m_variant ? m_variant->thumbnailCount() : 0;
}

QString Theme::thumbnailFileNameAtIndex(std::uint64_t index) const
{
    // Two digits are a minimum width: 3 becomes "03" and 100 stays "100".
    return QStringLiteral("Assets/theme-thumbnails/%1-%2-%3@2x.png")
        .arg(identifier(), m_variant ? m_variant->identifier() : QString())
        .arg(index, 2, 10, QLatin1Char('0'));
}

namespace {
QImage readImage(const QString& resourceFolder, const QString& fileName)
{
    QImageReader reader(QDir(resourceFolder).filePath(fileName));
    return reader.read();
}
} // namespace

QImage Theme::thumbnailAtIndex(std::uint64_t index) const
{
    return thumbnailAtIndex(index, ThemeResources::resourceFolder());
}

QImage Theme::thumbnailAtIndex(std::uint64_t index, const QString& resourceFolder) const
{
    const int count = thumbnailCount();
    // Must come before the clamp: with a count of 0, count - 1 would turn into a huge unsigned
    // limit.
    if (count <= 0)
        return QImage();
    // With 6 pictures, index 9 reads number 5.
    const std::uint64_t clamped = std::min<std::uint64_t>(index, std::uint64_t(count - 1));
    return readImage(resourceFolder, thumbnailFileNameAtIndex(clamped));
}

QImage Theme::posterThumbnail() const
{
    if (!m_variant)
        return QImage();
    return readImage(ThemeResources::resourceFolder(), thumbnailFileNameAtIndex(std::uint64_t(m_variant->posterThumbnailIndex())));
}

bool Theme::isEqual(const Theme& other) const
{
    return this == &other || (typeid(*this) == typeid(other) && isEqualToTheme(other));
}

bool Theme::isEqualToTheme(const Theme& other) const
{
    if (this == &other)
        return true;
    // Pointer equality covers a shared scheme and two unbound themes; otherwise both must exist
    // and be equal in content. Deck and stylesheets play no part.
    const bool sameVariant = m_variant == other.m_variant || (m_variant && other.m_variant && *m_variant == *other.m_variant);
    return sameVariant && identifier() == other.identifier();
}

Hash Theme::hash() const
{
    // Built from the two parts isEqualToTheme compares. The class is left out, so unequal themes
    // of different classes may share a hash.
    return hashMembers(identifier(), m_variant);
}

QString Theme::description() const
{
    // An unbound theme named Work prints as "<Work - >".
    return QStringLiteral("<%1 - %2>").arg(name(), variantName());
}

} // namespace sm
