#pragma once
// For the themes styled like Courier (Courier, Merriweather, Next): the
// underline and strikethrough widths by the font's weight and size.

#include "ThemeHookTestSupport.h"

#include "themes/builtin/BuiltinStylesheet.h"

#include <string>

namespace sm::test {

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


} // namespace sm::test
