#pragma once
// Tables for the themes styled like Courier (Courier, Merriweather, Next):
// the sizes, weights and insets of each kind of slide, and the underline and
// strikethrough widths by the font's weight and size.

#include "ThemeHookTestSupport.h"

#include "themes/builtin/BuiltinStylesheet.h"

#include <string>

namespace sm::test {

// What one kind of slide gets.
struct CourierSlideRow {
    const char* name;
    QString markdown;
    double header1, header2, header3, header4;
    int headerWeight;
    bool headersCentred;
    double paragraph, footnote, code, listItemSpacing, listIndent, extendedListIndent, rightInset;
    double quote, quoteLineHeight;
    bool quoteCentred;
    int authorWeight;
    double authorSpacingBefore;
};

template <class T>
void expectCourierSlides(const std::vector<CourierSlideRow>& rows)
{
    for (const CourierSlideRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sheet = stylesheetFor<T>(row.markdown);
        ASSERT_TRUE(sheet);
        const TextStyle& h1 = *sheet->header1();
        EXPECT_DOUBLE_EQ(h1.size, row.header1);
        EXPECT_DOUBLE_EQ(sheet->header2()->size, row.header2);
        EXPECT_DOUBLE_EQ(sheet->header3()->size, row.header3);
        EXPECT_DOUBLE_EQ(sheet->header4()->size, row.header4);
        EXPECT_EQ(sheet->header4()->weight, row.headerWeight);
        EXPECT_EQ(sheet->header4()->alignment, row.headersCentred ? 2u : 0u);
        EXPECT_DOUBLE_EQ(sheet->paragraph()->size, row.paragraph);
        EXPECT_DOUBLE_EQ(sheet->footnote()->size, row.footnote);
        EXPECT_DOUBLE_EQ(sheet->code()->size, row.code);
        EXPECT_DOUBLE_EQ(sheet->listItem()->paragraphSpacing, row.listItemSpacing);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForUnorderedList(), row.listIndent);
        EXPECT_DOUBLE_EQ(sheet->leadingIndentForOrderedList(), row.listIndent);
        EXPECT_DOUBLE_EQ(sheet->extendedleadingIndentForOrderedList(), row.extendedListIndent);
        EXPECT_EQ(sheet->contentInsets(), (EdgeInsets{70, 70, 70, row.rightInset}));
        EXPECT_EQ(sheet->footerInsets(), (EdgeInsets{0, 70, 36, 70}));
        const TextStyle& quote = *sheet->blockQuote();
        EXPECT_DOUBLE_EQ(quote.size, row.quote);
        EXPECT_DOUBLE_EQ(quote.lineHeightMultiple, row.quoteLineHeight);
        EXPECT_EQ(quote.alignment, row.quoteCentred ? 2u : 0u);
        EXPECT_EQ(quote.fontTrait, 1u);
        const TextStyle& author = *sheet->quoteAuthor();
        EXPECT_DOUBLE_EQ(author.size, row.paragraph);
        EXPECT_EQ(author.weight, row.authorWeight);
        EXPECT_DOUBLE_EQ(author.paragraphSpacingBefore, row.authorSpacingBefore);
        EXPECT_EQ(author.removeFontTrait, 1u);
        // The footnote rule sits 20 x f above the footnote before it.
        ASSERT_TRUE(sheet->layoutDescriptors());
        const LayoutDescriptorList& rules = *sheet->layoutDescriptors();
        ASSERT_GE(rules.size(), 4u);
        EXPECT_DOUBLE_EQ(rules[rules.size() - 4]->constant, row.footnote);
    }
}


// A font of the family and weight at the size, and the widths the theme
// gives a strikethrough and a link's underline in it.
struct LineWidthRow {
    const char* family;
    int weight;
    double size;
    double strikethrough, underlineWidth, underlineOffset;
};

// A family the font manager does not know reports the weight it was asked
// for, so any weight can be tried.
inline const char* const anyWeight = "Weight Probe";

inline void expectLineWidths(const AbstractStylesheet& sheet, const std::vector<LineWidthRow>& rows)
{
    for (const LineWidthRow& row : rows) {
        SCOPED_TRACE(std::string(row.family) + " weight " + std::to_string(row.weight) + " at " + std::to_string(row.size));
        const TextAttributes text = textIn(QString::fromLatin1(row.family), row.weight, row.weight >= 9 ? FontTrait::Bold : 0, row.size,
                                           QColor(Qt::black));
        ASSERT_EQ(BuiltinStylesheetBase::weightOfFont(*text.font), row.weight) << "the font manager reports another weight";
        const auto struck = sheet.strikethroughAttributesForAttributes(text);
        ASSERT_TRUE(struck);
        EXPECT_EQ(struck->strikethroughWidth, row.strikethrough);
        const auto link = sheet.linkAttributesForAttributes(text);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->underlineWidth, row.underlineWidth);
        EXPECT_EQ(link->underlineOffset, row.underlineOffset);
    }
}

// Two-colour schemes: the background (also the swatch unless given), the
// text colour and the plain code colour.
struct TwoColourRow {
    const char *background, *text, *code;
    const char* swatch = nullptr;
};

template <class T>
void expectTwoColourSchemes(const std::vector<TwoColourRow>& rows, const FontFamilyList& fonts)
{
    const auto schemes = T().variants();
    ASSERT_EQ(schemes.size(), rows.size());
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        SCOPED_TRACE(i);
        const TwoColourRow& row = rows[i];
        EXPECT_EQ(schemes[i]->name, QStringLiteral("Scheme%1").arg(i + 1));
        EXPECT_EQ(schemes[i]->swatchColor, hex(row.swatch ? row.swatch : row.background));
        EXPECT_EQ(schemes[i]->colors, (ColorList{hex(row.background), hex(row.text)}));
        EXPECT_EQ(schemes[i]->fonts, fonts);
        const auto sheet = stylesheetFor<T>(SlideKind::text, i);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->backgroundColor(), hex(row.background));
        for (const auto& [name, style] : {std::pair{"paragraph", sheet->paragraph()}, {"header1", sheet->header1()},
                                          {"footer", sheet->footer()}, {"quote", sheet->blockQuote()}}) {
            EXPECT_EQ(style->color, hex(row.text)) << name;
            EXPECT_EQ(style->family, fonts[0]) << name;
        }
        EXPECT_EQ(sheet->code()->color, hex(row.code));
        EXPECT_EQ(sheet->code()->family, fonts[1]);
        EXPECT_EQ(sheet->inlineCodeBlock()->family, fonts[1]);
    }
}


} // namespace sm::test
