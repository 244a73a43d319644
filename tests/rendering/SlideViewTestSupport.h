#pragma once
// Slides of a Markdown text shown by a slide view in a built-in theme, and
// the ink of their pictures.

#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/SlideDeckReading.h"
#include "rendering/items/ItemGeometry.h"
#include "rendering/items/SlideView.h"
#include "themes/ThemeManager.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sm::test {

class TestPresentation : public SlidePresentation {
public:
    SlideDeckPtr slideDeck() const override { return deck; }
    Theme::Ptr theme() const override { return boundTheme; }
    AspectRatio aspectRatio() const override { return ratio; }
    SlideDeckPtr deck;
    AspectRatio ratio = AspectRatio::Ratio16x9;
    Theme::Ptr boundTheme;
};

// A built-in theme by its identifier, with its first scheme; none: the first theme.
inline Theme::Ptr builtInTheme(const QString& identifier = {})
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    ThemeManager& themes = Services::current().themeManager();
    if (identifier.isEmpty())
        return themes.themeWithDescriptor(std::nullopt);
    const Theme::Ptr theme = themes.themeWithDescriptor(ThemeDescriptor(identifier, std::nullopt));
    EXPECT_EQ(theme->identifier(), identifier);
    return theme;
}

// One slide of the text, configured and shown at the size.
struct ThemedSlide {
    // Without a theme: the first built-in one.
    explicit ThemedSlide(const QString& markdown, Theme::Ptr theme = {}, QSizeF size = QSizeF(1280, 720),
                         std::optional<std::uint64_t> buildStep = std::nullopt, std::size_t slideIndex = 0,
                         AspectRatio aspectRatio = AspectRatio::Ratio16x9)
    {
        RezovadorIdeConfiguration().registerStandardUserDefaults();
        deck = slideDeckFromText(markdown, QUrl::fromLocalFile(QStringLiteral("/tmp/")));
        presentation.boundTheme = theme ? theme : builtInTheme();
        presentation.deck = deck;
        presentation.ratio = aspectRatio;
        presentation.boundTheme->prepareStylesheetsForSlideDeck(deck, aspectRatio);
        view.configureForSlide(deck->slides().at(slideIndex), presentation, buildStep);
        view.setFrame(QRectF(QPointF(), size));
        view.layout();
    }
    // The item's rectangle in the slide, y growing downwards.
    static QRectF placeOf(const SlideElementView* item) { return rectInRoot(*item, item->bounds()); }

    QImage picture()
    {
        QImage image(view.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        view.paint(painter);
        return image;
    }

    SlideDeckPtr deck;
    TestPresentation presentation;
    SlideView view;
};

// Clearly unlike the background, not a faint antialiased edge.
inline bool isInk(QRgb pixel, QRgb background)
{
    return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
               std::abs(qBlue(pixel) - qBlue(background)) >
           96;
}

// The leftmost and rightmost columns with ink within the rows [top, bottom);
// (width, -1) without ink.
inline std::pair<int, int> inkColumns(const QImage& image, QRgb background, int top, int bottom)
{
    int left = image.width();
    int right = -1;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y), background)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

} // namespace sm::test
