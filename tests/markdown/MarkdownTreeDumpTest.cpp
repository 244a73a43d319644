/*
 * Builds small element trees by hand and compares their dump character for character with the
 * expected text: one line per element, two spaces of indent per level, and strings quoted with
 * JSON-style escapes.
 */
#include "markdown/MarkdownTreeDump.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

using E = MarkdownElement;

TEST(MarkdownTreeDump, FormatsEveryField)
{
    // Absent and empty differ in the dump: a child list that is nullopt prints nothing, an empty
    // one prints []. The attributes go in as id, href and come out sorted by key.
    const MarkdownElementList tree = {
        E::paragraphWithChildren(
            MarkdownElementList{
                E::textWithString(QStringLiteral("say \"hi\"\\\t") + QChar(0x2028) + QStringLiteral("ä")),
                E::htmlTagWithChildren(std::nullopt, QStringLiteral("a"),
                                       HTMLTagAttributes{{QStringLiteral("id"), QStringLiteral("x")},
                                                         {QStringLiteral("href"), QStringLiteral("#y")}},
                                       std::nullopt),
                E::tableCellWithChildren(MarkdownElementList{}, 2),
                E::textWithString(std::nullopt),
            },
            12),
        E::commandElementWithKey(QStringLiteral("k")),
        E::headerWithChildren(MarkdownElementList{}, 3),
    };
    EXPECT_EQ(dumpMarkdownTree(tree).toStdString(),
              "Paragraph @12\n"
              "  Text \"say \\\"hi\\\"\\\\\\t\\u2028ä\"\n"
              "  HTMLTag {\"tagAttributes\":{\"href\":\"#y\",\"id\":\"x\"},\"tagName\":\"a\"}\n"
              "  TableCell {\"alignmentKey\":2} []\n"
              "  Text\n"
              "Command {\"MarkdownElementCommandKey\":\"k\"} @0\n"
              "Header3 []\n");
}

TEST(MarkdownTreeDump, ControlCharactersAreEscaped)
{
    // Line feed has a short escape; U+0001 and U+2029 get four hex digits.
    EXPECT_EQ(jsonQuoted(QStringLiteral("a\nb") + QChar(0x01) + QChar(0x2029)).toStdString(),
              "\"a\\nb\\u0001\\u2029\"");
}

} // namespace
} // namespace sm
