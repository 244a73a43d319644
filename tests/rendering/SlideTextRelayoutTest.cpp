// Laying the same text out again at other widths, as fitting a slide does:
// every width gives the lines a fresh layout at that width gives, whether
// the paragraphs keep their lines, wrap, or unwrap again.

#include "RenderingTestSupport.h"

#include "rendering/text/SlideTextDrawing.h"
#include "rendering/text/SlideTextLayout.h"

namespace sm::test {
namespace {

AttributedString paragraphs(TextAlignment alignment)
{
    ParagraphStyle style;
    style.alignment = alignment;
    style.paragraphSpacing = 6;
    return AttributedString(QStringLiteral("A short line\nAnother short line that is longer\nThe third"),
                            withParagraph(textAttributes(24), style));
}

QImage drawn(const SlideTextLayout& layout)
{
    return picture(QSize(700, 400), [&](QPainter& painter) { drawSlideText(painter, layout); });
}

// Pixels that differ by more than an antialiasing shade.
int differentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) > 24)
                ++count;
        }
    return count;
}

TEST(SlideTextRelayoutTest, EveryWidthLaysOutAsAFreshLayoutWould)
{
    for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Justified}) {
        SCOPED_TRACE(int(alignment));
        SlideTextLayout reused(paragraphs(alignment));
        reused.setLineFragmentPadding(5);
        // Wide, narrower but still one line each, so narrow that they wrap, wide again.
        for (double width : {650.0, 420.0, 150.0, 600.0, SlideTextLayout::UnboundedWidth, 500.0}) {
            SCOPED_TRACE(width);
            reused.setContainerWidth(width);
            SlideTextLayout fresh(paragraphs(alignment));
            fresh.setLineFragmentPadding(5);
            fresh.setContainerWidth(width);
            ASSERT_EQ(reused.lines().size(), fresh.lines().size());
            for (std::size_t i = 0; i < fresh.lines().size(); ++i) {
                const auto& a = reused.lines()[i];
                const auto& b = fresh.lines()[i];
                EXPECT_EQ(a.range, b.range) << i;
                EXPECT_EQ(a.fragment, b.fragment) << i;
                EXPECT_DOUBLE_EQ(a.baseline, b.baseline) << i;
                EXPECT_DOUBLE_EQ(a.x, b.x) << i;
            }
            EXPECT_EQ(reused.usedSize(), fresh.usedSize());
            if (width != SlideTextLayout::UnboundedWidth) {
                EXPECT_EQ(differentPixels(drawn(reused), drawn(fresh)), 0);
            }
        }
    }
}

} // namespace
} // namespace sm::test
