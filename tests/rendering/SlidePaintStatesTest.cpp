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

TEST(SlidePaintStatesTest, AShortSlideIsDrawnWithoutAClipOfItsOwnAndFewStates)
{
    struct Case {
        QString markdown;
        int texts;
        int clips;
        int states;
    };
    // A missing picture's placeholder cuts its own drawing at its edges.
    const std::vector<Case> cases{
        {QStringLiteral("# Slide 7\n\nA short point about this slide.\n"), 2, 0, 12},
        {QStringLiteral("![](missing7.png)\n"), 0, 2, 12},
    };
    for (const QString& theme : {QStringLiteral("work"), QStringLiteral("simple"), QStringLiteral("poster")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(theme.toStdString() + ": " + c.markdown.toStdString());
            const PaintStates states = paintStatesOf(c.markdown, theme);
            EXPECT_GE(states.texts, c.texts);
            EXPECT_LE(states.clips, c.clips);
            EXPECT_LE(states.states, c.states);
        }
    }
}

} // namespace
} // namespace sm::test
