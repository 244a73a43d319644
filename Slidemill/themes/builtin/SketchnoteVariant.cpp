// Sketchnote's scheme classes: the extra colours of each scheme, how a
// slide's colour override reaches them, equality and hash.
#include "themes/builtin/SketchnoteTheme.h"

#include "SlidemillLib/Color.h"

#include <algorithm>

namespace sm {

namespace {

// One scheme's extra values as written; null keeps the first scheme's value.
struct ExtraColorsRow {
    const char* headerBackground;
    const char* headerText;
    const char* headerEmphasis;
    const char* emphasis;
    const char* emphasisOnImage;
    const char* textOnImage;
    const char* filter1;
    const char* filter2;
    const char* separatorName;
};

// Schemes count from 1 and the table from 0, so scheme 4 reads rows[3]. A number outside the table
// is clamped to the nearest row: 0 gives the first and 9 the seventh. The reference stays valid
// because the table is static.
const ExtraColorsRow& extraColorsRowOfScheme(int scheme)
{
    // The values in a row follow the field order of ExtraColorsRow. All fields have the same type,
    // so the compiler accepts two swapped values or fields and the colours land in the wrong
    // slots.
    static const ExtraColorsRow rows[] = {
        {"201832", "F8BF76", "FEFEFE", "F8BF76", "FFE9A3", "FEFEFE", "201832", "FFBE6E", "sketchnote-separator-30"},
        {"426072", "FFFFFF", "FDF47C", "D4C600", "FDF47C", "FEFEFE", "426072", "ADE2FF", nullptr},
        {"261C1E", "FF008D", "FEFEFE", "FF008D", "ADE8FF", "FEFEFE", "261C1E", "FF008D", nullptr},
        {"BFBDBC", "FEFEFE", "000000", "BFBDBC", "A8E5FF", "FEFEFE", "191919", "BFBDBC", "sketchnote-separator-50"},
        {"200849", "00FFB7", "FEFEFE", "00FFB7", "FEFEFE", "00FFB7", "200849", "969696", nullptr},
        // Text on pictures as the header text.
        {"000000", "FFFFFF", "FF7F00", "FF7F00", "FF7F00", "FFFFFF", "000000", "969696", nullptr},
        // Text on pictures is answered from the text colour (SketchnoteVariant7).
        {"FFFFFF", "000000", "FF7F00", "FF7F00", "FF7F00", nullptr, "000000", "969696", nullptr},
    };
    return rows[std::clamp(scheme, 1, int(std::size(rows))) - 1];
}

// A null hex leaves the slot untouched instead of clearing it, which is how a row inherits a value
// stored before it.
void storeColor(std::optional<QColor>& slot, const char* hex)
{
    if (hex)
        slot = colorWithHexColorString(QString::fromLatin1(hex));
}

} // namespace

// The names are bound to the stored members, not to the getters. For SketchnoteVariant7 the
// "textColorOnImage" entry therefore refers to the stored FEFEFE, while its getter answers with
// the text colour. The classes of schemes 2 to 7 use this table as their parent and add no
// entries.
const PropertyClass& SketchnoteVariant::propertyClassInfo()
{
    static const PropertyClass info(QString::fromLatin1(className), &ThemeVariant::propertyClassInfo(),
                                    {property("filterColor1", &SketchnoteVariant::m_filterColor1),
                                     property("filterColor2", &SketchnoteVariant::m_filterColor2),
                                     property("emphasisColor", &SketchnoteVariant::m_emphasisColor),
                                     property("emphasisColorOnImage", &SketchnoteVariant::m_emphasisColorOnImage),
                                     property("textColorOnImage", &SketchnoteVariant::m_textColorOnImage),
                                     property("headerBackgroundColor", &SketchnoteVariant::m_headerBackgroundColor),
                                     property("headerTextColor", &SketchnoteVariant::m_headerTextColor),
                                     property("headerEmphasisColor", &SketchnoteVariant::m_headerEmphasisColor),
                                     property("separatorName", &SketchnoteVariant::m_separatorName)});
    return info;
}

// This runs before the constructor of a derived scheme class, so the first row is in place when
// that class stores its own row over it.
SketchnoteVariant::SketchnoteVariant()
{
    storeExtraColorsOfScheme(1);
}

void SketchnoteVariant::storeExtraColorsOfScheme(int scheme)
{
    const ExtraColorsRow& row = extraColorsRowOfScheme(scheme);
    storeColor(m_headerBackgroundColor, row.headerBackground);
    storeColor(m_headerTextColor, row.headerText);
    storeColor(m_headerEmphasisColor, row.headerEmphasis);
    storeColor(m_emphasisColor, row.emphasis);
    storeColor(m_emphasisColorOnImage, row.emphasisOnImage);
    storeColor(m_textColorOnImage, row.textOnImage);
    storeColor(m_filterColor1, row.filter1);
    storeColor(m_filterColor2, row.filter2);
    // Only the fourth scheme names other drawings. Scheme 2, for example, has null here and keeps
    // "sketchnote-separator-30" from the first row.
    if (row.separatorName)
        m_separatorName = QString::fromLatin1(row.separatorName);
}

ThemeVariant::Ptr SketchnoteVariant::variantByApplyingThemeOverride(const ThemeOverrideColors* themeOverride) const
{
    Ptr variant = ThemeVariant::variantByApplyingThemeOverride(themeOverride);
    if (!themeOverride)
        return variant;
    // The cast is unchecked: it relies on the base returning an object of this class or one
    // derived from it.
    auto& scheme = static_cast<SketchnoteVariant&>(*variant);
    // Each colour is carried over only if the override sets it. With just a background of 112233
    // on the first scheme, the header background and first filter colour become 112233, while the
    // header text stays F8BF76.
    if (themeOverride->backgroundColor) {
        scheme.m_headerBackgroundColor = themeOverride->backgroundColor;
        scheme.m_filterColor1 = themeOverride->backgroundColor;
        // The filter gets no light colour (it then uses white).
        scheme.m_filterColor2.reset();
    }
    if (themeOverride->textColor) {
        scheme.m_headerTextColor = themeOverride->textColor;
        // SketchnoteVariant7 never shows this value, since its getter reads the text colour from
        // the colour list.
        scheme.m_textColorOnImage = themeOverride->textColor;
    }
    if (themeOverride->accentColor) {
        scheme.m_emphasisColor = themeOverride->accentColor;
        scheme.m_headerEmphasisColor = themeOverride->accentColor;
        scheme.m_emphasisColorOnImage = themeOverride->accentColor;
    }
    return variant;
}

bool SketchnoteVariant::isEqualToScheme(const ThemeVariant& other) const
{
    if (this == &other)
        return true;
    // The cast gives null for a variant of another family, and testing it first keeps the
    // comparisons below from dereferencing null. The virtual getter makes textColorOnImage compare
    // the colour in effect, not the stored one.
    const auto* scheme = dynamic_cast<const SketchnoteVariant*>(&other);
    return scheme && ThemeVariant::isEqualToScheme(other) && backgroundColor() == scheme->backgroundColor()
        && textColor() == scheme->textColor() && filterColor1() == scheme->filterColor1()
        && filterColor2() == scheme->filterColor2() && emphasisColor() == scheme->emphasisColor()
        && emphasisColorOnImage() == scheme->emphasisColorOnImage() && textColorOnImage() == scheme->textColorOnImage()
        && headerBackgroundColor() == scheme->headerBackgroundColor() && headerTextColor() == scheme->headerTextColor()
        && headerEmphasisColor() == scheme->headerEmphasisColor() && separatorName() == scheme->separatorName();
}

// Reads the same values through the same getters as isEqualToScheme, so that equal variants hash
// alike. A field added to one must be added to the other.
Hash SketchnoteVariant::hash() const
{
    Hash h = ThemeVariant::hash();
    for (const Hash member : {hashValue(backgroundColor()), hashValue(textColor()), hashValue(filterColor1()), hashValue(filterColor2()),
                              hashValue(emphasisColor()), hashValue(emphasisColorOnImage()), hashValue(textColorOnImage()),
                              hashValue(headerBackgroundColor()), hashValue(headerTextColor()), hashValue(headerEmphasisColor()),
                              hashValue(separatorName())})
        h = combineHash(h, member);
    return h;
}

} // namespace sm
