#pragma once
// One-slide decks styled by a built-in theme, and the sizes Work gives each
// kind of slide, for the tests of the themes styled like Work (Libre, Huerta,
// Olive Green, Calibre).

#include "SlidemillLib/Color.h"
#include "model/SlideDeckReading.h"
#include "themes/AbstractStylesheet.h"
#include "themes/Theme.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace sm::test {

// Slides of the kinds the themes size differently.
namespace SlideKind {
inline const QString text = QStringLiteral("# Title\n\nSome text");
inline const QString rightImage = QStringLiteral("# Title\n\nSome text\n\n![right](picture.png)");
inline const QString leftImage = QStringLiteral("# Title\n\nSome text\n\n![left](picture.png)");
inline const QString bothImages = QStringLiteral("# Title\n\nSome text\n\n![left](a.png)\n\n![right](b.png)");
inline const QString headerOnly = QStringLiteral("# Title\n\n## Subtitle");
inline const QString headerOnlyRightImage = QStringLiteral("# Title\n\n![right](picture.png)");
inline const QString fitHeader = QStringLiteral("# [fit] Title");
inline const QString quoteOnly = QStringLiteral("> Small steps\n> -- Someone");
inline const QString quoteOnlyRightImage = QStringLiteral("> Small steps\n> -- Someone\n\n![right](picture.png)");
inline const QString withFooter = QStringLiteral("footer: Our talk\n\n# Title\n\nSome text");
} // namespace SlideKind

// The stylesheet that theme T, bound to its scheme at the zero-based index,
// makes for the only slide of the Markdown text.
template <class T>
std::shared_ptr<const AbstractStylesheet> stylesheetFor(const QString& markdown, std::size_t scheme = 0)
{
    const auto theme = Theme::make<T>(T().variants().at(scheme));
    theme->prepareStylesheetsForSlideDeck(slideDeckFromText(markdown, QUrl()), AspectRatio::Ratio16x9);
    if (theme->stylesheetsForSlides().size() != 1) {
        ADD_FAILURE() << "expected one slide, got " << theme->stylesheetsForSlides().size();
        return nullptr;
    }
    return theme->stylesheetsForSlides().front();
}

inline QColor hex(const char* digits)
{
    return colorWithHexColorString(QString::fromLatin1(digits));
}

inline TextAttributes textIn(const QString& family, int weight, FontTraits traits, double size, const QColor& color)
{
    TextAttributes attributes;
    attributes.font = FontDescriptor{family, QString(), weight, traits, size};
    attributes.foregroundColor = color;
    attributes.paragraphStyle = ParagraphStyle();
    return attributes;
}

// The sizes a Work-styled theme gives one kind of slide.
struct SlideSizes {
    const char* name;
    QString markdown;
    double header1, header2, header3, header4, headerLineHeight;
    double paragraph, footnote, code, listItemSpacing, listIndent, extendedListIndent;
    double leftInset, rightInset;
};

inline void expectSizes(const AbstractStylesheet& sheet, const SlideSizes& row)
{
    EXPECT_DOUBLE_EQ(sheet.header1()->size, row.header1);
    EXPECT_DOUBLE_EQ(sheet.header2()->size, row.header2);
    EXPECT_DOUBLE_EQ(sheet.header3()->size, row.header3);
    EXPECT_DOUBLE_EQ(sheet.header4()->size, row.header4);
    EXPECT_DOUBLE_EQ(sheet.header1()->lineHeightMultiple, row.headerLineHeight);
    EXPECT_DOUBLE_EQ(sheet.paragraph()->size, row.paragraph);
    EXPECT_DOUBLE_EQ(sheet.footnote()->size, row.footnote);
    EXPECT_DOUBLE_EQ(sheet.code()->size, row.code);
    EXPECT_DOUBLE_EQ(sheet.listItem()->paragraphSpacing, row.listItemSpacing);
    EXPECT_DOUBLE_EQ(sheet.leadingIndentForUnorderedList(), row.listIndent);
    EXPECT_DOUBLE_EQ(sheet.leadingIndentForOrderedList(), row.listIndent);
    EXPECT_DOUBLE_EQ(sheet.extendedleadingIndentForOrderedList(), row.extendedListIndent);
    EXPECT_DOUBLE_EQ(sheet.contentInsets().left, row.leftInset);
    EXPECT_DOUBLE_EQ(sheet.contentInsets().right, row.rightInset);
}

// What Work (and Libre, Huerta, Olive Green) give each kind of slide.
inline const std::vector<SlideSizes>& workSlideSizes()
{
    static const std::vector<SlideSizes> rows = {
        {"text", SlideKind::text, 40, 27, 24, 18, 1.0, 40, 24, 37, 15, 55, 78, 80, 80},
        {"right image", SlideKind::rightImage, 32, 27, 24, 18, 1.0, 32, 19.2, 29.6, 12, 44, 62.4, 80, 40},
        {"left image", SlideKind::leftImage, 32, 27, 24, 18, 1.0, 32, 19.2, 29.6, 12, 44, 62.4, 60, 60},
        // A left and a right image merge into one background group: no split.
        {"both images", SlideKind::bothImages, 40, 27, 24, 18, 1.0, 40, 24, 37, 15, 55, 78, 80, 80},
        {"headers only", SlideKind::headerOnly, 72, 64, 40, 27, 0.9, 40, 24, 37, 15, 55, 78, 80, 80},
        {"headers only, right image", SlideKind::headerOnlyRightImage, 64, 40, 27, 24, 0.9, 32, 19.2, 29.6, 12, 44, 62.4, 80, 40},
    };
    return rows;
}

// A copy of the style without font family and colours.
inline TextStyle withoutFamilyAndColours(TextStyle style)
{
    style.family.reset();
    style.color.reset();
    style.strikethroughColor.reset();
    return style;
}

// The two stylesheets agree in everything but font families and colours:
// sizes, spacings, alignments, insets, bullets, table style, layout rules.
inline void expectSameApartFromFamiliesAndColours(const AbstractStylesheet& a, const AbstractStylesheet& b)
{
    const auto stylesA = a.namedTextStyles();
    const auto stylesB = b.namedTextStyles();
    ASSERT_EQ(stylesA.size(), stylesB.size());
    for (std::size_t i = 0; i < stylesA.size(); ++i) {
        SCOPED_TRACE(stylesA[i].first.toStdString());
        ASSERT_EQ(bool(stylesA[i].second), bool(stylesB[i].second));
        if (stylesA[i].second) {
            EXPECT_EQ(withoutFamilyAndColours(*stylesA[i].second), withoutFamilyAndColours(*stylesB[i].second));
        }
    }
    EXPECT_EQ(a.contentInsets(), b.contentInsets());
    EXPECT_EQ(a.footerInsets(), b.footerInsets());
    EXPECT_EQ(a.leadingIndentForUnorderedList(), b.leadingIndentForUnorderedList());
    EXPECT_EQ(a.leadingIndentForOrderedList(), b.leadingIndentForOrderedList());
    EXPECT_EQ(a.extendedleadingIndentForOrderedList(), b.extendedleadingIndentForOrderedList());
    EXPECT_EQ(a.unorderedListBullet(), b.unorderedListBullet());
    EXPECT_EQ(a.quoteAuthorPrefix(), b.quoteAuthorPrefix());
    EXPECT_EQ(a.inlineImageAlignment(), b.inlineImageAlignment());
    ASSERT_TRUE(a.tableStyleDescriptor() && b.tableStyleDescriptor());
    EXPECT_EQ(*a.tableStyleDescriptor(), *b.tableStyleDescriptor());
    ASSERT_TRUE(a.layoutDescriptors() && b.layoutDescriptors());
    ASSERT_EQ(a.layoutDescriptors()->size(), b.layoutDescriptors()->size());
    for (std::size_t i = 0; i < a.layoutDescriptors()->size(); ++i)
        EXPECT_EQ(*(*a.layoutDescriptors())[i], *(*b.layoutDescriptors())[i]) << "layout rule " << i;
    EXPECT_EQ(a.centerForegroundViews(), b.centerForegroundViews());
}

// Every kind of slide above, for comparisons between themes.
inline std::vector<std::pair<const char*, QString>> allSlideKinds()
{
    std::vector<std::pair<const char*, QString>> kinds;
    for (const SlideSizes& row : workSlideSizes())
        kinds.emplace_back(row.name, row.markdown);
    kinds.emplace_back("fit header", SlideKind::fitHeader);
    kinds.emplace_back("quote only", SlideKind::quoteOnly);
    kinds.emplace_back("quote only, right image", SlideKind::quoteOnlyRightImage);
    kinds.emplace_back("footer", SlideKind::withFooter);
    return kinds;
}

} // namespace sm::test
