// Styled text from three bundled families, laid out and drawn at 72 dpi.
// The picture lands in build/test-output/themes/ for a person to look at.
#include "foundation/Services.h"
#include "platform/AttributedString.h"
#include "themes/FontManager.h"
#include "themes/TextStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sm;

namespace {

FontManager& fonts() { return Services::current().fontManager(); }

// One line of an attributed string as Qt text layout, on the 72-dpi device.
struct LaidOutLine {
    // The line refers to data inside the layout, so the two travel together. Holding the layout by
    // pointer keeps its address unchanged when the struct is moved.
    std::unique_ptr<QTextLayout> layout;
    QTextLine line;
};

LaidOutLine layOut(const AttributedString& text)
{
    LaidOutLine result;
    // The device passed here sets the resolution for font sizes. With the default one, a 40 point
    // face could come out larger on a 96-dpi screen.
    result.layout = std::make_unique<QTextLayout>(text.string(), QFont(), FontManager::typesettingDevice());
    QList<QTextLayout::FormatRange> formats;
    for (const AttributedString::Run& run : text.runs()) {
        QTextLayout::FormatRange range;
        range.start = int(run.range.location);
        range.length = int(run.range.length);
        // A run without a font or colour gets no such format and is laid out with the layout's
        // default QFont.
        if (run.attributes().font)
            range.format.setFont(fonts().qFont(*run.attributes().font));
        if (run.attributes().foregroundColor)
            range.format.setForeground(*run.attributes().foregroundColor);
        formats.append(range);
    }
    result.layout->setFormats(formats);
    result.layout->beginLayout();
    result.line = result.layout->createLine();
    // One line is created, so the width must hold the whole text. Text that wrapped would be
    // missing from the measurements and from the picture.
    result.line.setLineWidth(2000);
    result.layout->endLayout();
    return result;
}

QRawFont rawFace(const char* fileName, double size)
{
    // Loads the face straight from the bundled file, past the font manager and the layout, so its
    // metrics are an independent measure to compare with.
    return QRawFont(QDir(BundledFontIndex::bundledFontsFolder()).absoluteFilePath(QString::fromLatin1(fileName)), size);
}

} // namespace

TEST(StyledTextRender, ThreeFamiliesOnOneLine)
{
    const QColor ink(0x20, 0x23, 0x26);
    const TextStyle paragraph = TextStyle::textStyleWithAttributes(
        {{TextStyleKey::family, QStringLiteral("Lato")}, {TextStyleKey::size, 40}, {TextStyleKey::color, ink}});
    // This style has no size and the emphasis style below has no family. Both take what they lack
    // from the base attributes they are applied to.
    const TextStyle strong = TextStyle::textStyleWithAttributes({{TextStyleKey::family, QStringLiteral("Merriweather")}, {TextStyleKey::fontTrait, 2}});
    const TextStyle code = TextStyle::textStyleWithAttributes(
        {{TextStyleKey::family, QStringLiteral("Fira Mono")}, {TextStyleKey::color, QColor(0xb1, 0x10, 0x30)}});
    const TextStyle emphasis = TextStyle::textStyleWithAttributes({{TextStyleKey::fontTrait, 1}});

    // There are no attributes to build on here, so the paragraph style alone provides the base for
    // the other styles.
    const TextAttributes base = paragraph.updateAttributes(std::nullopt, true);
    AttributedString text(QStringLiteral("Slides in Lato, "), base);
    text.append(QStringLiteral("Merriweather Bold"), strong.updateAttributes(base, true));
    text.append(QStringLiteral(" and "), base);
    text.append(QStringLiteral("Fira Mono"), code.updateAttributes(base, true));
    text.append(QStringLiteral(", "), base);
    text.append(QStringLiteral("in italics."), emphasis.updateAttributes(base, true));
    // Styled pieces alternate with base text, so the three special faces are at indexes 1, 3 and
    // 5. The count is asserted first because the next lines index into the list.
    ASSERT_EQ(text.runs().size(), 6u);
    EXPECT_EQ(text.runs()[1].attributes().font->faceName, QStringLiteral("Merriweather-Bold"));
    EXPECT_EQ(text.runs()[3].attributes().font->faceName, QStringLiteral("FiraMono-Regular"));
    EXPECT_EQ(text.runs()[5].attributes().font->faceName, QStringLiteral("Lato-Italic"));

    const LaidOutLine laidOut = layOut(text);
    // The line is as tall as its tallest face at 40 points: no face was
    // scaled for a 96-dpi screen.
    double ascent = 0, descent = 0;
    // Ascent and descent are maximised separately, since the tallest and the deepest face need not
    // be the same one.
    for (const char* file : {"lato-400-normal.ttf", "merriweather-700-normal.ttf", "fira-mono-400-normal.ttf"}) {
        const QRawFont face = rawFace(file, 40.0);
        ascent = std::max(ascent, face.ascent());
        descent = std::max(descent, face.descent());
    }
    EXPECT_NEAR(laidOut.line.ascent(), ascent, 0.01);
    EXPECT_NEAR(laidOut.line.descent(), descent, 0.01);

    // A line in Lato alone has Lato's own ascent and descent at 40 units.
    const LaidOutLine lato = layOut(AttributedString(QStringLiteral("Lato alone"), base));
    const QRawFont latoFace = rawFace("lato-400-normal.ttf", 40.0);
    EXPECT_NEAR(lato.line.ascent(), latoFace.ascent(), 0.01);
    EXPECT_NEAR(lato.line.descent(), latoFace.descent(), 0.01);
    // Ties the font manager's own metrics to the laid out line, so code that measures with one and
    // draws with the other agrees.
    EXPECT_NEAR(lato.line.ascent() + lato.line.descent(), fonts().metrics(*base.font).ascent + fonts().metrics(*base.font).descent, 0.01);

    // Draw it at 72 dpi, with the baseline and the line box marked.
    QImage image(int(laidOut.line.naturalTextWidth()) + 40, int(std::ceil(laidOut.line.height())) + 40, QImage::Format_ARGB32_Premultiplied);
    // 72 dots per inch divided by 0.0254 metres per inch is 2834.6, rounded to 2835.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(QColor(0xE7, 0xEF, 0xF2));
    {
        // The inner scope ends the painter before the pixels are read and the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF origin(20, 20);
        painter.setPen(QColor(0x52, 0xFA, 0xFF));
        painter.drawLine(QPointF(0, origin.y() + laidOut.line.ascent()), QPointF(image.width(), origin.y() + laidOut.line.ascent()));
        painter.setPen(QColor(0xF2, 0xBE, 0x51));
        painter.drawRect(QRectF(origin, QSizeF(laidOut.line.naturalTextWidth(), laidOut.line.ascent() + laidOut.line.descent())));
        laidOut.layout->draw(&painter, origin);
    }
    // Ink where the text is, across the whole line: every family was drawn.
    const QRgb paper = image.pixel(2, 2);
    int inkedColumns = 0;
    for (int x = 20; x < 20 + int(laidOut.line.naturalTextWidth()); x += 10) {
        // Scanning starts at 21 to pass below the top edge of the box at 20, whose blue value of
        // 0x51 would count as ink.
        for (int y = 21; y < 20 + int(laidOut.line.ascent()); ++y) {
            // The paper has a blue value of 242 and the baseline mark 255, while the text colours
            // are at 0x26 and 0x30. The limit of 200 therefore also accepts partly covered pixels
            // at the edge of a glyph.
            if (image.pixel(x, y) != paper && qBlue(image.pixel(x, y)) < 200) {
                ++inkedColumns;
                break;
            }
        }
    }
    // Half of the samples is enough, because spaces and gaps between letters leave some columns
    // empty. A width of 900 gives 90 samples and needs more than 45 with ink.
    EXPECT_GT(inkedColumns, int(laidOut.line.naturalTextWidth()) / 10 / 2);

    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../test-output/themes"));
    // Saving does not create folders, so the path has to exist first. An existing folder counts as
    // success.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).absoluteFilePath(QStringLiteral("styled-text-72dpi.png"))));
}
