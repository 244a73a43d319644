// What drawing a slide hands the paint engine besides its drawing: a PDF
// page writes out every changed state, and every clip again with each one,
// so a deck of many short slides spends most of its pages on them.

#include "SlideViewTestSupport.h"
#include "TransformCountingDevice.h"

#include <gtest/gtest.h>

namespace sm::test {
namespace {

struct PaintStates {
    int clips = 0;
    int states = 0;
    int texts = 0;
};

PaintStates paintStatesOf(const QString& markdown, const QString& theme)
{
    // A page the slide's size, as an exported one.
    ThemedSlide slide(markdown, builtInTheme(theme), QSizeF(1280, 720));
    TransformCountingDevice device;
    device.size = QSize(1280, 720);
    {
        QPainter painter(&device);
        slide.view.paint(painter);
    }
    return {device.engine.clips, device.engine.states, device.engine.texts};
}

TEST(SlidePaintStatesTest, AShortSlideIsDrawnWithoutAClipAndWithFewStates)
{
    struct Case {
        QString markdown;
        int texts;
        int states;
    };
    const std::vector<Case> cases{
        {QStringLiteral("# Slide 7\n\nA short point about this slide.\n"), 2, 6},
        // A missing picture's placeholder stays within its frame.
        {QStringLiteral("![](missing7.png)\n"), 0, 8},
    };
    for (const QString& theme : {QStringLiteral("work"), QStringLiteral("simple"), QStringLiteral("poster")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(theme.toStdString() + ": " + c.markdown.toStdString());
            const PaintStates states = paintStatesOf(c.markdown, theme);
            EXPECT_GE(states.texts, c.texts);
            EXPECT_EQ(states.clips, 0);
            EXPECT_LE(states.states, c.states);
        }
    }
}

TEST(SlidePaintStatesTest, AListRunningPastItsFrameIsStillCutThere)
{
    QString markdown = QStringLiteral("footer: Intro\nautoscale: false\n\n## Many points\n\n");
    for (int i = 0; i < 40; ++i)
        markdown += QStringLiteral("- Point %1\n").arg(i);
    EXPECT_GT(paintStatesOf(markdown, QStringLiteral("work")).clips, 0);
}

} // namespace
} // namespace sm::test
