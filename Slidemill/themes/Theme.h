#pragma once
// The look of a whole presentation, bound to one colour scheme. A bound
// theme turns a deck into one stylesheet per slide: for every slide it
// applies the slide's colour override to a copy of its scheme and has the
// concrete theme make that slide's stylesheet. It also hands out the
// pictures that stand for it in the theme picker.
//
// A concrete theme derives through ThemeClass (so that bound copies are of
// its own class) and supplies three things:
//
//   class WorkTheme : public ThemeClass<WorkTheme> {
//   public:
//       QString name() const override { return QStringLiteral("Work"); }
//       std::vector<ThemeVariant::Ptr> variants() const override;   // Scheme1, Scheme2, ...
//   protected:
//       std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
//                                                                    const VariantPtr& variant) override
//       {
//           return AbstractStylesheet::make<WorkStylesheet>(variant, slide, aspectRatio);
//       }
//   };
//
// A theme with per-deck state resets it in beginSlideDeck, which is called
// before the stylesheets are made from the first slide on; they are always
// made in slide order.
//
// A prepared theme holds every slide's stylesheet; one prepared on demand
// makes each when it is first asked for and holds only the latest few, so
// that drawing a long deck slide after slide keeps memory bounded.
//
// States: unbound (made with the plain constructor, as the registry keeps
// one per class: only name, identifier and variants mean
// anything); bound (themeWithVariant, no deck yet); prepared. Main thread only.

#include "model/SlideDeck.h"
#include "themes/AbstractStylesheet.h"
#include "themes/ThemeVariant.h"

#include <QImage>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace sm {

class Theme {
public:
    using Ptr = std::shared_ptr<Theme>;
    using VariantPtr = AbstractStylesheet::VariantPtr;
    using StylesheetPtr = std::shared_ptr<const AbstractStylesheet>;

    Theme() = default;
    virtual ~Theme() = default;
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The display name ("Olive Green").
    virtual QString name() const = 0;
    // A new list of the theme's colour schemes, in order.
    virtual std::vector<ThemeVariant::Ptr> variants() const = 0;

    // A new theme of this theme's own class, bound to the scheme.
    Ptr themeWithVariant(VariantPtr variant) const;
    // A new theme of class T bound to the scheme.
    template <class T>
    static std::shared_ptr<T> make(VariantPtr variant)
    {
        auto theme = std::make_shared<T>();
        static_cast<Theme*>(theme.get())->m_variant = std::move(variant);
        return theme;
    }

    // The lower-cased name ("olive green"): the key in the registry, in a
    // deck's theme metadata and in the file attribute.
    QString identifier() const { return name().toLower(); }
    // The bound scheme's name; empty when unbound.
    virtual QString variantName() const;
    const VariantPtr& variant() const { return m_variant; }

    // Makes one stylesheet per slide of the deck, replacing those of the
    // previous deck.
    void prepareStylesheetsForSlideDeck(const SlideDeckPtr& slideDeck, AspectRatio aspectRatio);
    // Takes the deck, replacing the previous one, without making any
    // stylesheet yet: each is made when first asked for (with those of the
    // slides before it not made yet), and only the latest OnDemandKept are
    // held. Asking again for a slide before those makes the stylesheets again
    // from the first slide. For one walk through a long deck in slide order.
    void prepareStylesheetsOnDemandForSlideDeck(const SlideDeckPtr& slideDeck, AspectRatio aspectRatio);
    static constexpr std::size_t OnDemandKept = 8;
    // The stylesheet of that very slide object of the prepared deck; none for
    // a slide of another deck, or before any preparation.
    StylesheetPtr stylesheetForSlide(const Slide* slide) const;

    // Every slide's stylesheet; empty when prepared on demand.
    const std::vector<StylesheetPtr>& stylesheetsForSlides() const { return m_stylesheetsForSlides; }
    void setStylesheetsForSlides(std::vector<StylesheetPtr> stylesheets) { m_stylesheetsForSlides = std::move(stylesheets); }
    const SlideDeckPtr& slideDeck() const { return m_slideDeck; }
    void setSlideDeck(SlideDeckPtr slideDeck) { m_slideDeck = std::move(slideDeck); }

    // The theme picker's pictures. Files that are missing or unreadable give
    // a null image.
    int thumbnailCount() const;
    QImage posterThumbnail() const;
    // An index past the last picture reads the last one.
    QImage thumbnailAtIndex(std::uint64_t index) const;
    QImage thumbnailAtIndex(std::uint64_t index, const QString& resourceFolder) const;
    // "Assets/theme-thumbnails/<theme>-<scheme>-<index, two digits>@2x.png"
    QString thumbnailFileNameAtIndex(std::uint64_t index) const;

    // Same class, then isEqualToTheme.
    virtual bool isEqual(const Theme& other) const;
    // Same object, or equal schemes and equal identifiers.
    bool isEqualToTheme(const Theme& other) const;
    virtual Hash hash() const;
    bool operator==(const Theme& other) const { return isEqual(other); }
    // "<name - scheme name>"
    virtual QString description() const;

protected:
    // A new, unbound instance of the receiver's own class (ThemeClass).
    virtual Ptr newInstance() const = 0;
    // The slide's stylesheet, of the theme's own stylesheet class; called by
    // the preparation once per slide, in slide order, with the scheme copy
    // that carries the slide's override.
    virtual std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                         const VariantPtr& variant)
        = 0;
    // Called before the stylesheets of the deck are made from its first
    // slide on: a theme whose stylesheets depend on the slides before resets
    // its counters here.
    virtual void beginSlideDeck() { }

private:
    // The stylesheet of the slide at the index, made with the scheme copy
    // that carries the slide's colour override.
    StylesheetPtr makeStylesheetForSlideAtIndex(std::size_t index);
    StylesheetPtr stylesheetMadeOnDemand(std::size_t index);

    VariantPtr m_variant;
    std::vector<StylesheetPtr> m_stylesheetsForSlides;
    SlideDeckPtr m_slideDeck;
    AspectRatio m_aspectRatio = AspectRatio::Ratio16x9;
    // Prepared on demand: the index of the next slide to make a stylesheet
    // for, and the latest made, oldest first.
    bool m_onDemand = false;
    std::size_t m_nextOnDemand = 0;
    std::deque<std::pair<std::size_t, StylesheetPtr>> m_madeOnDemand;
};

// The base of a concrete theme: bound copies are made of class Derived.
template <class Derived, class Base = Theme>
class ThemeClass : public Base {
protected:
    Theme::Ptr newInstance() const override { return std::make_shared<Derived>(); }
};

} // namespace sm
