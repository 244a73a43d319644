#pragma once
// A small theme family for tests until the built-in themes exist: a scheme
// class, a stylesheet that styles a few kinds and centres header-only
// slides, and themes of several names.

#include "model/SlideDeck.h"
#include "themes/AbstractStylesheet.h"
#include "themes/Theme.h"
#include "themes/ThemeManager.h"

#include <QColor>

namespace sm::test {

class StubVariant : public ThemeVariantClass<StubVariant> {
public:
    // The position in the colour list carries the meaning: 0 is the background and 1 the text.
    // StubTheme::variants must fill its list in this order.
    QColor backgroundColor() const { return colorAt(0); }
    QColor textColor() const { return colorAt(1); }
    static const PropertyClass& propertyClassInfo()
    {
        // The static is built on the first call and then shared, so every caller gets a reference
        // to the same object.
        static const PropertyClass info(QStringLiteral("StubVariant"), &ThemeVariant::propertyClassInfo(), {});
        return info;
    }
};

inline TextStylePtr makeStyle(const TextStyleAttributes& attributes)
{
    return std::make_shared<const TextStyle>(TextStyle::textStyleWithAttributes(attributes));
}

class StubStylesheet : public AbstractStylesheet {
public:
    using AbstractStylesheet::AbstractStylesheet;

    // Counts calls of setup, so a test can tell a reused stylesheet from one that was set up
    // again.
    int setupRuns = 0;

    // Header-only slides are centred as well.
    bool centerForegroundViews() const override
    {
        // The slide is tested for null first, so a stylesheet without one falls back to the base
        // class's answer.
        return AbstractStylesheet::centerForegroundViews() || (slide() && slide()->foregroundHasOnlyHeaders());
    }

protected:
    void setup() override
    {
        ++setupRuns;
        const auto scheme = variantAs<StubVariant>();
        // Without a StubVariant the background becomes an invalid QColor, while the paragraph text
        // below falls back to a real black.
        setBackgroundColor(scheme ? scheme->backgroundColor() : QColor());
        setParagraph(makeStyle({{TextStyleKey::family, QStringLiteral("Lato")},
                                {TextStyleKey::size, 40.0},
                                {TextStyleKey::color, scheme ? scheme->textColor() : QColor(Qt::black)}}));
        // Header and emphasis set only what differs from the paragraph and name no family or
        // colour.
        setHeader1(makeStyle({{TextStyleKey::size, 80.0}, {TextStyleKey::letterCase, 1}}));
        setEmphasis(makeStyle({{TextStyleKey::fontTrait, int(FontTrait::Italic)}}));
        setUnorderedListBullet(QStringLiteral("•"));
        setLeadingIndentForUnorderedList(40.0);
        setLeadingIndentForOrderedList(50.0);
        setExtendedleadingIndentForOrderedList(70.0);
    }
};

// A theme of any name, with `schemeCount` schemes of two colours each.
class StubTheme : public Theme {
public:
    StubTheme() = default;
    StubTheme(QString name, int schemeCount) : m_name(std::move(name)), m_schemeCount(schemeCount) {}

    QString name() const override { return m_name; }
    std::vector<ThemeVariant::Ptr> variants() const override
    {
        std::vector<ThemeVariant::Ptr> list;
        // Counting from 1 makes each scheme distinct by both name and colour: a count of 3 gives
        // Scheme1 to Scheme3 with red values 1 to 3. A count of 0 gives an empty list.
        for (int i = 1; i <= m_schemeCount; ++i)
            list.push_back(ThemeVariant::variantWithName<StubVariant>(QStringLiteral("Scheme%1").arg(i), QColor(i, 0, 0),
                                                                      {QColor(i, 0, 0), QColor(Qt::white)}, {}, {}));
        return list;
    }

    // The slides handed to createStylesheetForSlide, in order.
    std::vector<const Slide*> createdFor;

protected:
    Ptr newInstance() const override { return std::make_shared<StubTheme>(m_name, m_schemeCount); }
    std::shared_ptr<AbstractStylesheet> createStylesheetForSlide(const SlidePtr& slide, AspectRatio aspectRatio,
                                                                 const VariantPtr& variant) override
    {
        // These are plain pointers for comparing identity. They do not keep the slides alive, so a
        // test must hold the slides itself.
        createdFor.push_back(slide.get());
        return AbstractStylesheet::make<StubStylesheet>(variant, slide, aspectRatio);
    }

private:
    QString m_name = QStringLiteral("Stub");
    int m_schemeCount = 3;
};

inline ThemeRegistration stubRegistration(const QString& name, int schemeCount, bool onlyWhenCalibreEnabled = false)
{
    // The factory copies the name and count, so it stays usable after the arguments are gone, and
    // each call builds a separate theme.
    return {[name, schemeCount] { return std::make_shared<StubTheme>(name, schemeCount); }, onlyWhenCalibreEnabled};
}

inline SlidePtr slideWith(const SlideElements& children, ThemeOverride themeOverride = {})
{
    return Slide::slideWithChildren(children, SlideRange{}, SlideOptions(false, false, false, false, std::nullopt, std::move(themeOverride)));
}

inline SlideDeckPtr deckWith(std::vector<SlidePtr> slides)
{
    return SlideDeck::slideDeckWithSlides(std::move(slides), SlideDeckOptions::optionsWithKeyValuePairs({}, QUrl()));
}

inline SlideElementPtr paragraphOf(const QString& text)
{
    return SlideElement::paragraphWithChildren({SlideElement::textWithString(text)});
}

inline SlideElementPtr headerOf(const QString& text)
{
    return SlideElement::headerWithLevel(1, {SlideElement::textWithString(text)}, false);
}

} // namespace sm::test
