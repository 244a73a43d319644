#pragma once
// Slides for the tests of the centred display themes (Ostrich, Poster,
// Fira), and the text a slide's first header shows.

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
