#pragma once
// Checks that several built-in themes share: which slides are centred, and
// the rule above a slide's footnotes.

#include "BuiltinThemeTestSupport.h"
#include "LibreFamilyTestSupport.h"

#include "themes/TextAttachments.h"

#include <cmath>
#include <tuple>

namespace sm::test {

namespace MoreSlideKind {
inline const QString fitHeaderRightImage = QStringLiteral("# [fit] Title\n\n![right](picture.png)");
inline const QString quoteAmongText = QStringLiteral("> Small steps\n> -- Someone\n\nSome text");
} // namespace MoreSlideKind

// The stylesheet theme T makes for the only slide of the text, with the
// slides' colour commands switched on.
template <class T>
std::shared_ptr<const AbstractStylesheet> stylesheetWithColourCommandsFor(const QString& markdown, std::size_t scheme)
{
    const auto theme = preparedTheme<T>(markdown, scheme);
    if (theme->stylesheetsForSlides().size() != 1) {
        ADD_FAILURE() << "expected one slide, got " << theme->stylesheetsForSlides().size();
        return nullptr;
    }
    return theme->stylesheetsForSlides().front();
}

// The foreground is centred when it holds only a quote or only headers.
template <class T>
void expectCentresAQuoteOrHeadersAlone()
{
    const struct {
        const char* name;
        QString markdown;
        bool centred;
    } rows[] = {
        {"text", SlideKind::text, false},
        {"headers only", SlideKind::headerOnly, true},
        {"fit header", SlideKind::fitHeader, true},
        {"quote only", SlideKind::quoteOnly, true},
        {"quote among text", MoreSlideKind::quoteAmongText, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stylesheetFor<T>(row.markdown)->centerForegroundViews(), row.centred) << row.name;
}

// The rule a prefix opens with, if any.
inline std::shared_ptr<const HorizontalRuleAttachment> ruleOpening(const std::optional<AttributedString>& prefix)
{
    if (!prefix || prefix->string().isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<const HorizontalRuleAttachment>(prefix->attributesAt(0).attachment);
}

// On a slide with two footnotes only the first, drawn on top, has a rule above it: 1 point
// high in the text colour, `spacing` above the footnote; a slide without
// footnotes has no rule at all.
template <class T>
void expectRuleAboveTopFootnoteOnly(std::size_t scheme, const QColor& textColor, double spacing)
{
    const auto sheet = stylesheetFor<T>(QStringLiteral("Text[^a] and more[^b]\n\n[^a]: First\n\n[^b]: Second"), scheme);
    ASSERT_TRUE(sheet && sheet->slide());
    const SlideElements& footnotes = sheet->slide()->footnotes();
    ASSERT_EQ(footnotes.size(), 2u);
    // The footnotes read top-down: the rule is above the first.
    EXPECT_FALSE(ruleOpening(sheet->prefixForElement(*footnotes.back())));
    const auto top = sheet->prefixForElement(*footnotes.front());
    const auto rule = ruleOpening(top);
    ASSERT_TRUE(rule);
    EXPECT_DOUBLE_EQ(rule->height(), 1.0);
    EXPECT_EQ(rule->color(), textColor);
    ASSERT_TRUE(top->attributesAt(0).paragraphStyle);
    EXPECT_DOUBLE_EQ(top->attributesAt(0).paragraphStyle->paragraphSpacing, spacing);

    const auto plain = stylesheetFor<T>(SlideKind::withFooter, scheme);
    for (const SlideElementPtr& element : plain->slide()->foregroundElements())
        EXPECT_FALSE(ruleOpening(plain->prefixForElement(*element)));
}

} // namespace sm::test
