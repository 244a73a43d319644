#pragma once
// The schemes of the themes styled like Simple (Simple, Plain Jane).

#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "themes/OverlayFilter.h"

namespace sm::test {

// One scheme: background (also the swatch), text, link and plain code colour.
struct ThreeColourRow {
    const char *background, *text, *link, *code;
};

// The theme's schemes, named in order, each styling a text slide in its
// colours and the theme's two families (text, code).
template <class T>
void expectThreeColourSchemes(const std::vector<ThreeColourRow>& rows, const FontFamilyList& fonts)
{
    const auto schemes = T().variants();
    ASSERT_EQ(schemes.size(), rows.size());
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i);
        const ThreeColourRow& row = rows[i];
        EXPECT_EQ(schemes[i]->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(schemes[i]->swatchColor, hex(row.background));
        EXPECT_EQ(schemes[i]->colors, (ColorList{hex(row.background), hex(row.text), hex(row.link)}));
        EXPECT_EQ(schemes[i]->fonts, fonts);
        const auto sheet = stylesheetFor<T>(SlideKind::text, i);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->backgroundColor(), hex(row.background));
        for (const auto& [name, style] : {std::pair{"paragraph", sheet->paragraph()}, {"header1", sheet->header1()},
                                          {"quote", sheet->blockQuote()}, {"bullet", sheet->unorderedListBulletStyle()}}) {
            EXPECT_EQ(style->color, hex(row.text)) << name;
            EXPECT_EQ(style->family, fonts[0]) << name;
        }
        EXPECT_EQ(sheet->link()->color, hex(row.link));
        EXPECT_EQ(sheet->code()->color, hex(row.code));
        EXPECT_EQ(sheet->code()->family, fonts[1]);
        const auto veil = std::dynamic_pointer_cast<const OverlayFilter>(sheet->imageFilter());
        ASSERT_TRUE(veil);
        EXPECT_EQ(veil->overlayColor, hex(row.background));
    }
}

} // namespace sm::test
