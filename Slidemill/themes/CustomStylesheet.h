#pragma once
// One slide's stylesheet of a custom theme: the base stylesheet's values,
// with the background colour, the text styles, the list indents, the
// paddings, the bullet and the quote-author prefix taken from the
// definitions of the theme's "stylesheet" object, evaluated once, when the
// stylesheet is made.
//
// A definition the object lacks clears its value (no "header1": no header-1
// style), except for the two indents and the four paddings, which keep their
// value. A value of the wrong kind is logged ("Couldn't set value: …") and
// leaves its value as it was.
//
// The paddings are the content insets: "leftPadding", "rightPadding" and
// "topPadding" keep the content off the slide's edges (the left and right
// ones the footer too), and "scaleToFitBottomPadding" is the room kept
// above the footnotes and footer, which the foreground shrinks to fit
// above. Without them the content keeps DefaultContentInsets.
//
// A custom theme writes no layout rules: its elements stack as the built-in
// themes stack theirs (headers and body blocks one below the other from the
// top inset, footnotes upwards above the footer line), and its footer, slide
// number and footnotes are set in the paragraph's face and colour, the
// footer at the left and the number at the right of the footer line.

#include "themes/AbstractStylesheet.h"
#include "themes/CustomVariant.h"

#include "Orvex/Environment.h"
#include "Orvex/Stylesheet.h"

namespace sm {

class CustomStylesheet : public AbstractStylesheet {
public:
    // In points at the reference size: top, left, bottom, right.
    static constexpr EdgeInsets DefaultContentInsets{50, 80, 50, 80};
    static constexpr EdgeInsets DefaultFooterInsets{0, 80, 40, 80};

    // The definitions that take a number.
    enum class NumberKey { OrderedListIndent,
                           UnorderedListIndent,
                           LeftPadding,
                           RightPadding,
                           TopPadding,
                           BottomPadding };

    // The definitions the stylesheet evaluates, in order.
    static const QStringList& evaluatedKeys();

    // Use AbstractStylesheet::make<CustomStylesheet>(colorScheme, slide, aspectRatio, stylesheet).
    CustomStylesheet(std::shared_ptr<const CustomVariant> colorScheme, SlidePtr slide, AspectRatio aspectRatio,
                     orvex::StylesheetObjectPtr stylesheet);

    const orvex::StylesheetObjectPtr& stylesheet() const { return m_stylesheet; }
    std::shared_ptr<const CustomVariant> colorScheme() const { return variantAs<CustomVariant>(); }

    // A new environment of the slide, the scheme and the definitions.
    orvex::Environment environment() const;

    // A blur of radius 10 under the background colour at half opacity.
    std::shared_ptr<const ImageFilter> imageFilter() const override;
    // The "centerVertical" definition read as a truth value; without one,
    // whether the slide's foreground is only a quote.
    bool centerForegroundViews() const override;

protected:
    void setup() override;

private:
    void evaluateStylesheet();
    void setNumber(NumberKey key, double number);
    LayoutDescriptorList stackingRules() const;
    void setFooterAndFootnoteStyles();
    // Stores the value of the definition `key`; false when it cannot be
    // stored there, with the reason.
    bool setValueForKey(const QString& key, const orvex::Value& value, QString* reason);

    orvex::StylesheetObjectPtr m_stylesheet;
};

} // namespace sm
