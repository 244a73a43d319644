/*
 * Checks what is read from the text of a single tag: its name in lower case, whether it closes,
 * whether it stands alone, and its attributes. Text that holds no tag gives no name, no marks and
 * no attributes.
 */
#include "markdown/HTMLTag.h"

#include <gtest/gtest.h>

namespace sm {
namespace {

TEST(HTMLTag, NamesAndMarks)
{
    struct Case {
        const char* text;
        std::optional<QString> name;
        bool closing;
        bool selfClosing;
    };
    // A tag is self-closing through its final slash or through its name, as with br. The two marks
    // do not exclude each other: </br> has both.
    const Case cases[] = {
        {"<b>", QStringLiteral("b"), false, false},
        {"</B>", QStringLiteral("b"), true, false},
        {"</br>", QStringLiteral("br"), true, true},
        {"<br>", QStringLiteral("br"), false, true},
        {"<BR>", QStringLiteral("br"), false, true},
        {"<img src='a.png' />", QStringLiteral("img"), false, true},
        {"< / p >", QStringLiteral("p"), true, false},
        {"<sup>", QStringLiteral("sup"), false, false},
        {"no tag here", std::nullopt, false, false},
        {"", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const HTMLTag tag(QString::fromUtf8(c.text));
        EXPECT_EQ(tag.name, c.name);
        EXPECT_EQ(tag.isClosing, c.closing);
        EXPECT_EQ(tag.isSelfClosing, c.selfClosing);
    }
}

TEST(HTMLTag, NameOfTagAcceptsNullOutArguments)
{
    EXPECT_EQ(HTMLTag::nameOfTag(QStringLiteral("<Sub>"), nullptr, nullptr), QStringLiteral("sub"));
    // Both start as true, so finding false afterwards proves that they are written even when there
    // is no tag.
    bool closing = true;
    bool selfClosing = true;
    EXPECT_FALSE(HTMLTag::nameOfTag(QStringLiteral("plain"), &closing, &selfClosing));
    EXPECT_FALSE(closing);
    EXPECT_FALSE(selfClosing);
}

TEST(HTMLTag, Attributes)
{
    struct Case {
        const char* text;
        HTMLTagAttributes attributes;
    };
    // Attribute names become lower case, and a later duplicate wins. Values may go without quotes,
    // in which case the slash in x/ belongs to the value; a bare name gets an empty one. Character
    // references are decoded. Closing tags, and tags with a space after the bracket, give no
    // attributes.
    const Case cases[] = {
        {"<b>", {}},
        {"<img src='a.png' />", {{"src", "a.png"}}},
        {"<a HREF='/x' title='T'>", {{"href", "/x"}, {"title", "T"}}},
        {"<a href=\"#intro\" id=top>", {{"href", "#intro"}, {"id", "top"}}},
        {"<a id = 'x y' hidden>", {{"id", "x y"}, {"hidden", ""}}},
        {"<a title='a &amp; b &#65;&#x42;'>", {{"title", "a & b AB"}}},
        {"<a id='one' ID='two'>", {{"id", "two"}}},
        {"<a href=x/>", {{"href", "x/"}}},
        {"</a href='x'>", {}},
        {"< a href='x'>", {}},
        {"no tag", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HTMLTag(QString::fromUtf8(c.text)).attributes, c.attributes);
    }
}

} // namespace
} // namespace sm
