// The gallery talk on every built-in theme (its first scheme; every scheme
// of Sketchnote and Business Class) at both aspects: nothing of the
// foreground shows below the top of the footer, and the footer keeps to
// its insets.

#include "SlideViewTestSupport.h"
#include "foundation/Services.h"

#include <QFile>

#include <set>

namespace sm::test {
namespace {

QString galleryText()
{
    QFile file(QStringLiteral(SLIDEMILL_SOURCE_DIR "/tests/rendering/data/slide-gallery.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

std::vector<Theme::Ptr> galleryThemes()
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    std::vector<Theme::Ptr> result;
    std::set<QString> seen;
    for (const Theme::Ptr& theme : Services::current().themeManager().allThemesWithAllVariants()) {
        const QString id = theme->identifier();
        if (seen.insert(id).second || id == QLatin1String("sketchnote") || id == QLatin1String("business class"))
            result.push_back(theme);
    }
    return result;
}

QImage paintedWithout(ThemedSlide& slide, const std::vector<SlideElementView*>& hidden)
{
    for (SlideElementView* view : hidden)
        view->setHidden(true);
    QImage image = slide.picture();
    for (SlideElementView* view : hidden)
        view->setHidden(false);
    return image;
}

QImage paintedWithoutForeground(ThemedSlide& slide)
{
    return paintedWithout(slide, slide.view.foregroundViews());
}

// The footer and slide number alone: no foreground, and no pictures (a
// split picture reaches down past the footer's top).
QImage paintedFooterOnly(ThemedSlide& slide)
{
    std::vector<SlideElementView*> hidden;
    for (SlideElementView* view : slide.view.slideElementViews())
        if (view->element() && !view->element()->isFooterElement() && !view->element()->isSlideNumberElement())
            hidden.push_back(view);
    return paintedWithout(slide, hidden);
}

// The themes are dealt out to a few cases per aspect, so that no one case
// runs for long and the cases can run side by side.
constexpr int themeGroups = 4;

class SlideGalleryTest : public ::testing::TestWithParam<std::tuple<AspectRatio, int>> { };

TEST_P(SlideGalleryTest, ForegroundStaysAboveTheFooterAndTheFooterWithinItsInsets)
{
    const auto [aspect, group] = GetParam();
    const QString text = galleryText();
    const std::vector<Theme::Ptr> themes = galleryThemes();
    ASSERT_GE(themes.size(), 19u);
    for (std::size_t themeIndex = std::size_t(group); themeIndex < themes.size(); themeIndex += themeGroups) {
        const Theme::Ptr& theme = themes[themeIndex];
        {
            const QSizeF size = aspect == AspectRatio::Ratio4x3 ? QSizeF(1024, 768) : QSizeF(1280, 720);
            const std::size_t slides = slideDeckFromText(text, QUrl())->slides().size();
            for (std::size_t index = 0; index < slides; ++index) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 slide %4")
                                 .arg(theme->identifier(), theme->variant() ? theme->variantName() : QString(),
                                      aspect == AspectRatio::Ratio4x3 ? QStringLiteral("4:3") : QStringLiteral("16:9"))
                                 .arg(index + 1)
                                 .toStdString());
                ThemedSlide slide(text, theme, size, std::nullopt, index, aspect);
                std::vector<SlideElementView*> footers = slide.view.footerViews();
                for (SlideElementView* number : slide.view.slideNumberViews())
                    footers.push_back(number);
                ASSERT_FALSE(footers.empty());
                double footerTop = size.height();
                for (const SlideElementView* footer : footers)
                    footerTop = std::min(footerTop, ThemedSlide::placeOf(footer).top());

                const QImage whole = slide.picture();
                const QImage withoutForeground = paintedWithoutForeground(slide);
                const QRgb background = slide.view.backgroundColor().rgb();
                int foregroundBelow = 0;
                for (int y = int(std::ceil(footerTop)); y < whole.height(); ++y)
                    for (int x = 0; x < whole.width(); ++x)
                        if (isInk(whole.pixel(x, y), withoutForeground.pixel(x, y)))
                            ++foregroundBelow;
                EXPECT_EQ(foregroundBelow, 0);

                const EdgeInsets insets = slide.view.stylesheet()->footerInsets();
                const QImage footerAlone = paintedFooterOnly(slide);
                const auto [left, right] = inkColumns(footerAlone, background, int(std::ceil(footerTop)), footerAlone.height());
                // A theme may leave a slide's footer out (Sketchnote's quotes).
                if (left > right)
                    continue;
                EXPECT_GE(left, insets.left - 3);
                EXPECT_LE(right + 1, size.width() - insets.right + 3);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ThemeGroups, SlideGalleryTest,
                         ::testing::Combine(::testing::Values(AspectRatio::Ratio16x9, AspectRatio::Ratio4x3),
                                            ::testing::Range(0, themeGroups)));

} // namespace
} // namespace sm::test
