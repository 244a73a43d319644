// A code block drawn on a slide shows the theme's syntax colours, not only
// its base colour: the element views take the model's highlighted string.
#include "SlideViewTestSupport.h"

#include "foundation/Services.h"
#include "rendering/scripting/HighlighterCodeHighlighting.h"

#include <set>

namespace sm {
namespace {

// The first colour of the list within a small distance of the pixel.
std::optional<std::size_t> nearestSyntaxColor(QRgb pixel, const std::vector<QColor>& colors)
{
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const QRgb color = colors[i].rgb();
        if (std::abs(qRed(pixel) - qRed(color)) + std::abs(qGreen(pixel) - qGreen(color)) + std::abs(qBlue(pixel) - qBlue(color)) < 12)
            return i;
    }
    return std::nullopt;
}

TEST(DrawnCodeBlock, ARubyBlockOnADarkSlideShowsAtLeastThreeSyntaxColours)
{
    HighlighterCodeHighlighting::registerSharedHighlighter();
    const Theme::Ptr theme = Services::current().themeManager().themeWithDescriptor(
        ThemeDescriptor(QStringLiteral("work"), QStringLiteral("scheme3")));
    test::ThemedSlide slide(QStringLiteral("```ruby\nclass Greeter\n  def initialize(name = \"World\")\n"
                                           "    @name = name\n  end\n  # Say hello\nend\n```\n"),
                            theme);
    const QImage picture = slide.picture();

    const auto stylesheet = theme->stylesheetForSlide(slide.deck->slides().front().get());
    ASSERT_TRUE(stylesheet);
    const std::vector<QColor> colors = stylesheet->syntaxHighlightColors().value_or(std::vector<QColor>{});
    ASSERT_GE(colors.size(), 3u);
    const QColor background = stylesheet->backgroundColor().value_or(QColor(Qt::black));
    ASSERT_LT(background.lightness(), 100) << "the scheme is meant to be dark";

    // Plain code in its base colour matches at most one of them.
    std::set<std::size_t> seen;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const auto index = nearestSyntaxColor(picture.pixel(x, y), colors))
                seen.insert(*index);
    std::set<QRgb> distinct;
    for (std::size_t index : seen)
        distinct.insert(colors[index].rgb());
    EXPECT_GE(distinct.size(), 3u);
}

} // namespace
} // namespace sm
