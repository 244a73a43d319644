// Characters a theme file should not hold: NUL, unpaired surrogates and the
// replacement character that invalid UTF-8 decodes to. Inside a string they
// are text like any other; anywhere else the lexer stops at them.

#include "Orvex/Orvex.h"

#include <gtest/gtest.h>

#include <QString>

using namespace orvex;

namespace {

const QChar kNul(0);
const QChar kHighSurrogate(0xD83D); // the first half of an emoji
const QChar kLowSurrogate(0xDE00);  // the second half alone
const QChar kReplacement(0xFFFD);

struct StrayCharacter {
    const char* what;
    QChar character;
};

const StrayCharacter kStrays[] = {
    {"NUL", kNul},
    {"an emoji's first half", kHighSurrogate},
    {"an emoji's second half", kLowSurrogate},
    {"a replacement character", kReplacement},
};

TEST(HostileText, StrayCharactersOutsideStringsStopTheLexerWhereTheyStand)
{
    for (const StrayCharacter& c : kStrays) {
        SCOPED_TRACE(c.what);
        // After an identifier, so that the identifier ends before it.
        const QString source = QStringLiteral("s { v = ab") + c.character + QStringLiteral(" }");
        ParseError error;
        EXPECT_FALSE(StylesheetParser(source).parse(&error).has_value());
        EXPECT_EQ(error.message.toStdString(), "Couldn't recognize token");
        EXPECT_EQ(error.location, 10);
    }
}

TEST(HostileText, StrayCharactersInsideStringsAreKept)
{
    for (const StrayCharacter& c : kStrays) {
        SCOPED_TRACE(c.what);
        const QString text = QStringLiteral("a") + c.character + QStringLiteral("b");
        const auto objects = StylesheetParser(QStringLiteral("s { v = \"") + text + QStringLiteral("\" }")).parse();
        ASSERT_TRUE(objects.has_value());
        EXPECT_EQ(objects->front()->evaluate(QStringLiteral("v"), Environment()), Value(text));
    }
}

} // namespace
