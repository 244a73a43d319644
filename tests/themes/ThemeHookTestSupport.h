#pragma once
// Checks that several built-in themes share: the layout rules as a table,
// which slides are centred, and the rule above a slide's last footnote.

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

// The layout rules as (type1, attribute1, relation, type2, attribute2, constant).
using RuleRow = std::tuple<quint64, qint64, qint64, quint64, qint64, double>;

// The rows followed by the four rules at a slide's foot: footnotes stacked
// from the bottom content inset, `footnoteGap` apart, above the footer line.
inline std::vector<RuleRow> withFootRules(std::vector<RuleRow> rows, double footnoteGap, double contentBottom, double footerBottom)
{
    constexpr quint64 footnote = 0x10000000000, footerLine = 0xC000000000;
    rows.push_back({footnote, 5, 0, footnote, 4, footnoteGap});
    rows.push_back({footerLine, 5, 0, footnote, 4, contentBottom});
    rows.push_back({0, 1, 0, footnote, 4, contentBottom});
    rows.push_back({0, 1, 0, footerLine, 4, footerBottom});
    return rows;
}

inline void expectRules(const AbstractStylesheet& sheet, const std::vector<RuleRow>& expected)
{
    ASSERT_TRUE(sheet.layoutDescriptors());
    const LayoutDescriptorList& rules = *sheet.layoutDescriptors();
    ASSERT_EQ(rules.size(), expected.size()) << describe(rules);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto& [type1, attribute1, relation, type2, attribute2, constant] = expected[i];
        const SlideLayoutDescriptor& d = *rules[i];
        EXPECT_TRUE(d.type1.bits() == type1 && d.attribute1 == attribute1 && d.relation == relation && d.type2.bits() == type2
                    && d.attribute2 == attribute2 && std::abs(d.constant - constant) < 1e-9)
            << "rule " << i << " is " << describe(d);
    }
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

// On a slide with two footnotes only the last has a rule above it: 1 point
// high in the text colour, `spacing` above the footnote; a slide without
// footnotes has no rule at all.
template <class T>
void expectRuleAboveLastFootnoteOnly(std::size_t scheme, const QColor& textColor, double spacing)
{
    const auto sheet = stylesheetFor<T>(QStringLiteral("Text[^a] and more[^b]\n\n[^a]: First\n\n[^b]: Second"), scheme);
    ASSERT_TRUE(sheet && sheet->slide());
    const SlideElements& footnotes = sheet->slide()->footnotes();
    ASSERT_EQ(footnotes.size(), 2u);
    EXPECT_FALSE(ruleOpening(sheet->prefixForElement(*footnotes.front())));
    const auto last = sheet->prefixForElement(*footnotes.back());
    const auto rule = ruleOpening(last);
    ASSERT_TRUE(rule);
    EXPECT_DOUBLE_EQ(rule->height(), 1.0);
    EXPECT_EQ(rule->color(), textColor);
    ASSERT_TRUE(last->attributesAt(0).paragraphStyle);
    EXPECT_DOUBLE_EQ(last->attributesAt(0).paragraphStyle->paragraphSpacing, spacing);

    const auto plain = stylesheetFor<T>(SlideKind::withFooter, scheme);
    for (const SlideElementPtr& element : plain->slide()->foregroundElements())
        EXPECT_FALSE(ruleOpening(plain->prefixForElement(*element)));
}

} // namespace sm::test
