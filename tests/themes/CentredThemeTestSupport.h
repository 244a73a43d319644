#pragma once
// Slides, sizes and layout rules for the tests of the centred display themes
// (Ostrich, Poster, Fira), and the text a slide's first header shows.

#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "themes/OverlayFilter.h"
#include "themes/StylesheetRenderingContext.h"

#include <gtest/gtest.h>

namespace sm::test {

namespace CentredSlide {
// A picture behind the text (an image without a position keyword).
inline const QString backgroundImage = QStringLiteral("# Title\n\nSome text\n\n![](picture.png)");
inline const QString headerOnlySplitImage = SlideKind::headerOnlyRightImage;
inline const QString headerOnlyBackgroundImage = QStringLiteral("# Title\n\n![](picture.png)");
} // namespace CentredSlide

// What a centred theme sizes by the kind of slide.
struct CentredSizes {
    const char* name;
    QString markdown;
    double header1, header2, header3, header4;
    double paragraph, footnote, code, listItemSpacing, listIndent, extendedListIndent;
};

inline void expectCentredSizes(const AbstractStylesheet& sheet, const CentredSizes& row)
{
    EXPECT_DOUBLE_EQ(sheet.header1()->size, row.header1);
    EXPECT_DOUBLE_EQ(sheet.header2()->size, row.header2);
    EXPECT_DOUBLE_EQ(sheet.header3()->size, row.header3);
    EXPECT_DOUBLE_EQ(sheet.header4()->size, row.header4);
    EXPECT_DOUBLE_EQ(sheet.paragraph()->size, row.paragraph);
    EXPECT_DOUBLE_EQ(sheet.footnote()->size, row.footnote);
    EXPECT_DOUBLE_EQ(sheet.footer()->size, 20);
    EXPECT_DOUBLE_EQ(sheet.code()->size, row.code);
    EXPECT_DOUBLE_EQ(sheet.listItem()->paragraphSpacing, row.listItemSpacing);
    EXPECT_DOUBLE_EQ(sheet.leadingIndentForUnorderedList(), row.listIndent);
    EXPECT_DOUBLE_EQ(sheet.leadingIndentForOrderedList(), row.listIndent);
    EXPECT_DOUBLE_EQ(sheet.extendedleadingIndentForOrderedList(), row.extendedListIndent);
}

// The styles that are one object under two names in every centred theme.
inline void expectSharedStyleObjects(const AbstractStylesheet& sheet)
{
    EXPECT_EQ(sheet.header5(), sheet.header4());
    EXPECT_EQ(sheet.header6(), sheet.header4());
    EXPECT_EQ(sheet.slideNumber(), sheet.footer());
    EXPECT_EQ(sheet.list(), sheet.paragraph());
}

// One spacing rule: (type1, attribute1, relation, type2, attribute2, constant).
struct Rule {
    quint64 type1;
    qint64 attribute1, relation;
    quint64 type2;
    qint64 attribute2;
    double constant;
};

inline void expectRules(const std::optional<LayoutDescriptorList>& actual, const std::vector<Rule>& expected)
{
    ASSERT_TRUE(actual);
    ASSERT_EQ(actual->size(), expected.size()) << describe(*actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SlideLayoutDescriptor& d = *(*actual)[i];
        const Rule& e = expected[i];
        EXPECT_TRUE(d.type1.bits() == e.type1 && d.attribute1 == e.attribute1 && d.relation == e.relation && d.type2.bits() == e.type2
                    && d.attribute2 == e.attribute2 && std::abs(d.constant - e.constant) < 1e-9)
            << "rule " << i << " is " << describe(d);
    }
}

// The rules every centred slide ends with: footnotes stacked upwards from
// the bottom inset, above the footer line.
inline std::vector<Rule> footnoteAndFooterRules(double k, double bottomContentInset)
{
    constexpr quint64 footnote = quint64(1) << 40;
    return {{footnote, 5, 0, footnote, 4, 22 * k},
            {0xC000000000, 5, 0, footnote, 4, bottomContentInset},
            {0, 1, 0, footnote, 4, bottomContentInset},
            {0, 1, 0, 0xC000000000, 4, 25}};
}

// The rules of an ordinary slide (neither headers only nor a "[fit]" header).
inline std::vector<Rule> ordinarySlideRules(double k, double minimumHeaderCapHeightFromTop)
{
    return {{0, 0, 0, 0xFF00, 5, -60},   {0, 0, 0, 0xFF, 2, -105},          {0, 0, 1, 0xFF, 5, minimumHeaderCapHeightFromTop},
            {0xFF, 4, 0, 0xFF, 5, -60},  {0xFF00, 4, 0, 0xFF, 5, -90},      {0xFF00, 4, 0, 0xFF00, 5, -50 * k},
            {0xFF, 0, 2, 0xFF00, 5, -210}, {0xFF, 4, 1, 0xFF00, 5, -70}};
}

inline std::vector<Rule> operator+(std::vector<Rule> a, const std::vector<Rule>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first element of the slide of the given kind (a header, on the slides
// above).
inline SlideElementPtr firstForegroundElement(const AbstractStylesheet& sheet)
{
    if (!sheet.slide() || sheet.slide()->foregroundElements().empty())
        return nullptr;
    return sheet.slide()->foregroundElements().front();
}

// The rendering context of the slide's first header, level 1.
inline StylesheetRenderingContext::Ptr firstHeaderContext(const std::shared_ptr<const AbstractStylesheet>& sheet)
{
    const SlideElementPtr header = firstForegroundElement(*sheet);
    if (!header)
        return nullptr;
    return StylesheetRenderingContext::contextWithStylesheet(sheet, std::nullopt, std::nullopt)->headerContextForSlideElement(*header, 1);
}

// The first child of the element (depth first) of the kind.
inline const SlideElement* descendantOfType(const SlideElement& element, quint64 type)
{
    if (!element.children())
        return nullptr;
    for (const SlideElementPtr& child : *element.children()) {
        if (child->type() == type)
            return child.get();
        if (const SlideElement* found = descendantOfType(*child, type))
            return found;
    }
    return nullptr;
}

// The attributes of the slide's plain text.
inline TextAttributes paragraphText(const AbstractStylesheet& sheet)
{
    const auto attributes = sheet.paragraphAttributesForAttributes(std::nullopt);
    EXPECT_TRUE(attributes && attributes->font);
    return attributes.value_or(TextAttributes());
}

inline const OverlayFilter* overlayOf(const std::shared_ptr<const ImageFilter>& filter)
{
    return dynamic_cast<const OverlayFilter*>(filter.get());
}

// One scheme as its theme lists it, and whether its text takes the
// background colour on slides with background images.
struct CentredSchemeRow {
    const char *background, *text, *emphasis, *code;
    bool reverses;
};

// How background images are veiled.
struct Veil {
    double minimumOpacity, maximumOpacity;
};

// The theme's schemes in order, each colouring a text slide and a slide
// with a background image.
template <class T>
void expectCentredSchemes(const std::vector<CentredSchemeRow>& rows, const FontFamilyList& fonts, const QString& textFamily,
                          const QString& codeFamily, const Veil& veil)
{
    const auto schemes = T().variants();
    ASSERT_EQ(schemes.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("Scheme%1").arg(i + 1).toStdString());
        const CentredSchemeRow& row = rows[i];
        EXPECT_EQ(schemes[i]->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(schemes[i]->swatchColor, hex(row.background));
        EXPECT_EQ(schemes[i]->fonts, fonts);

        const auto text = stylesheetFor<T>(SlideKind::text, i);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->backgroundColor(), hex(row.background));
        EXPECT_EQ(text->paragraph()->family, textFamily);
        EXPECT_EQ(text->paragraph()->color, hex(row.text));
        EXPECT_EQ(text->header1()->color, hex(row.text));
        EXPECT_EQ(text->blockQuote()->color, hex(row.emphasis));
        EXPECT_EQ(text->code()->family, codeFamily);
        EXPECT_EQ(text->code()->color, hex(row.code));

        // On a picture the text may take the background colour; the slide's
        // own background and the quotes keep theirs.
        const auto onImage = stylesheetFor<T>(CentredSlide::backgroundImage, i);
        ASSERT_TRUE(onImage);
        const QColor textOnImage = hex(row.reverses ? row.background : row.text);
        EXPECT_EQ(onImage->backgroundColor(), hex(row.background));
        for (const TextStylePtr& style : {onImage->paragraph(), onImage->header1(), onImage->header4(), onImage->footnote(),
                                          onImage->footer(), onImage->listItem(), onImage->quoteAuthor()})
            EXPECT_EQ(style->color, textOnImage);
        EXPECT_EQ(onImage->blockQuote()->color, hex(row.emphasis));

        const OverlayFilter* filter = overlayOf(onImage->imageFilter());
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->overlayColor, hex(row.reverses ? row.text : row.background));
        EXPECT_DOUBLE_EQ(filter->minimumOpacity, veil.minimumOpacity);
        EXPECT_DOUBLE_EQ(filter->maximumOpacity, veil.maximumOpacity);
    }
}

} // namespace sm::test
