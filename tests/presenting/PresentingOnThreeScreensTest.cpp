// Presentation mode with three screens (laptop, monitor, projector, in the
// platform's order): the audience view goes to the last screen that is not
// the slides window's.
#include "windows/presenting/PresentationModeController.h"

#include "PresentingTestSupport.h"

#include <gtest/gtest.h>

using namespace sm;
using namespace sm::test;

namespace {

TEST(PresentingOnThreeScreensTest, TheAudienceGetsTheLastOtherScreen)
{
    ASSERT_EQ(screenNames(), (QStringList{QStringLiteral("laptop"), QStringLiteral("monitor"), QStringLiteral("projector")}));
    struct Row {
        const char* window;
        const char* audience;
    };
    for (const Row& row : {Row{"laptop", "projector"}, Row{"monitor", "projector"}, Row{"projector", "monitor"}}) {
        SCOPED_TRACE(row.window);
        OpenTalk talk(talkWithSlides(2), QString::fromLatin1(row.window));
        talk.controller->startSlideshow();
        ASSERT_NE(talk.audienceContainer(), nullptr);
        ASSERT_NE(talk.presenterContainer(), nullptr);
        QScreen* audienceScreen = screenNamed(QString::fromLatin1(row.audience));
        QScreen* presenterScreen = screenNamed(QString::fromLatin1(row.window));
        EXPECT_EQ(talk.audienceContainer()->screen(), audienceScreen);
        EXPECT_EQ(talk.audienceContainer()->geometry(), audienceScreen->geometry());
        EXPECT_EQ(talk.presenterContainer()->screen(), presenterScreen);
        EXPECT_EQ(talk.presenterContainer()->geometry(), presenterScreen->geometry());
    }
}

} // namespace
