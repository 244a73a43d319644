// Every built-in theme (its first scheme) and the example custom theme, at
// each size a slide is shown at, over a deck that fills lines to the edge:
// one-line "[fit]" headers of twenty lengths, code blocks whose longest line
// is about the width, three footnotes and a linked line that wraps. From the
// laid-out text (not from pixels): each fitted header and each code line is
// exactly one line and no glyph lies outside its item, footnote 1 is above
// footnote 2, and every word of a slide is in the lines its items show.
//
// One case per theme. A montage of each theme's slides at each size is left
// under test-output/gallery/ for a person to look at.

#include "SlideViewTestSupport.h"
#include "common/ReferenceFiles.h"
#include "foundation/Services.h"
#include "rendering/text/SlideTextElementView.h"
#include "rendering/text/TypesettingFonts.h"
#include "themes/ThemeArgument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace sm::test {
namespace {

const QString kExamplePackage = QStringLiteral(SLIDEMILL_SOURCE_DIR "/Slidemill/resources/themes/Linen.smtheme");
// The name the example package goes by among the cases.
const QString kExampleName = QStringLiteral("Linen");

struct GallerySize {
    const char* name;
    QSizeF size;
    AspectRatio aspect;
};

// Full HD, the reference sizes of both aspects, the theme picker's poster
// and a slide's thumbnail.
const GallerySize kSizes[] = {
    {"1920x1080", {1920, 1080}, AspectRatio::Ratio16x9},
    {"1280x720", {1280, 720}, AspectRatio::Ratio16x9},
    {"1024x768", {1024, 768}, AspectRatio::Ratio4x3},
    {"poster", {362, 204}, AspectRatio::Ratio16x9},
    {"thumbnail", {290, 163}, AspectRatio::Ratio16x9},
};

// Item units of slack for an edge that lands on a fraction of a pixel.
constexpr double kSlack = 0.5;

QString galleryText() { return readSourceFile(QStringLiteral("tests/rendering/data/fit-gallery.md")); }

// The words a slide's source shows: its text without the Markdown around
// it ("# [fit]", fences, footnote marks, link targets), split at spaces.
QStringList wordsOfSlide(const QString& source)
{
    static const QRegularExpression marks(QStringLiteral("^# \\[fit\\] |^```.*$|\\[\\^\\d+\\]:?|\\]\\([^)]*\\)|\\["),
                                          QRegularExpression::MultilineOption);
    QString text = source;
    text.replace(marks, QStringLiteral(" "));
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

std::vector<std::string> galleryThemeNames()
{
    RezovadorIdeConfiguration().registerStandardUserDefaults();
    std::vector<std::string> names;
    for (const Theme::Ptr& theme : Services::current().themeManager().themes())
        names.push_back(theme->identifier().toStdString());
    names.push_back(kExampleName.toStdString());
    return names;
}

Theme::Ptr galleryTheme(const QString& name, const SlideDeck& deck)
{
    if (name != kExampleName)
        return builtInTheme(name);
    QString error;
    Theme::Ptr theme = themeForArgument(kExamplePackage, deck, &error);
    EXPECT_TRUE(theme) << error.toStdString();
    return theme;
}

// The ink of the line's glyphs in the item's coordinates.
QRectF inkOfLine(const SlideTextElementView& item, const SlideTextLayout::Line& line)
{
    QRectF ink;
    for (const QGlyphRun& run : item.textLayout().glyphRuns(line, line.range)) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    }
    const double scale = item.textViewScale() / TypesettingFonts::Scale;
    return QRectF(ink.topLeft() * scale, ink.size() * scale);
}

bool isFittedText(const SlideElement& element)
{
    return element.scaling() == SlideElementScalingFitWidth || (element.type() & SlideElementTypeCodeBlock) != 0;
}

class FittedTextGallery : public ::testing::TestWithParam<std::string> {
protected:
    // The widest line of each code block at the size it has unscaled, as a
    // share of the room its item gives it.
    std::vector<double> m_codeWidths;

    // Checks one laid-out slide; answers the text its items show.
    void checkSlide(const SlideView& view, const QString& source)
    {
        QString shown;
        for (SlideElementView* item : view.slideElementViews()) {
            const auto* text = dynamic_cast<const SlideTextElementView*>(item);
            if (!text || !SlideView::isItemShown(*text))
                continue;
            const SlideTextLayout& layout = text->textLayout();
            const QRectF bounds = text->bounds();
            // What the item shows: lines whose glyphs end above its bottom
            // edge, where painting cuts.
            for (const SlideTextLayout::Line& line : layout.lines()) {
                if (inkOfLine(*text, line).bottom() <= bounds.height() + kSlack)
                    shown += text->text().string().mid(line.range.location, line.range.length) + QLatin1Char(' ');
            }
            if (!isFittedText(*text->element()))
                continue;
            if ((text->element()->type() & SlideElementTypeCodeBlock) != 0) {
                double widest = 0.0;
                for (const SlideTextLayout::Line& line : layout.lines())
                    widest = std::max(widest, line.usedWidth);
                // At the size it would have unscaled, against the room it has.
                const double unscaled = widest * text->slideViewScale();
                m_codeWidths.push_back(unscaled / (bounds.width() - 2 * text->padding()));
            }
            SCOPED_TRACE(text->text().string().toStdString());
            // One line for each of its source lines, whatever the size.
            EXPECT_EQ(qsizetype(layout.lines().size()), text->text().string().split(QLatin1Char('\n')).size());
            for (const SlideTextLayout::Line& line : layout.lines()) {
                const QRectF ink = inkOfLine(*text, line);
                if (ink.isEmpty())
                    continue;
                EXPECT_GE(ink.left(), -kSlack);
                EXPECT_LE(ink.right(), bounds.width() + kSlack);
                EXPECT_GE(ink.top(), -kSlack);
                EXPECT_LE(ink.bottom(), bounds.height() + kSlack);
            }
        }
        const std::vector<SlideElementView*> footnotes = view.footnoteViews();
        for (std::size_t i = 1; i < footnotes.size(); ++i)
            EXPECT_LT(view.rectInView(*footnotes[i - 1], footnotes[i - 1]->bounds()).top(),
                      view.rectInView(*footnotes[i], footnotes[i]->bounds()).top())
                << "footnote " << i << " is not above footnote " << i + 1;
        const QString folded = shown.toCaseFolded();
        for (const QString& word : wordsOfSlide(source))
            EXPECT_TRUE(folded.contains(word.toCaseFolded())) << "\"" << word.toStdString() << "\" is not shown";
    }
};

TEST_P(FittedTextGallery, FittedLinesStayWholeAndEveryWordIsShown)
{
    const QString text = galleryText();
    const QStringList sources = text.split(QStringLiteral("\n---\n"));
    const SlideDeckPtr deck = slideDeckFromText(text, QUrl::fromLocalFile(QStringLiteral("/tmp/")));
    ASSERT_EQ(deck->slides().size(), std::size_t(sources.size()));
    const QString themeName = QString::fromStdString(GetParam());
    const Theme::Ptr theme = galleryTheme(themeName, *deck);
    ASSERT_TRUE(theme);

    const QString montageFolder = QFileInfo(testOutputPath(QStringLiteral("tests/rendering/gallery/x"))).path();
    QDir().mkpath(montageFolder);
    for (const GallerySize& size : kSizes) {
        SCOPED_TRACE(size.name);
        TestPresentation presentation;
        presentation.deck = deck;
        presentation.ratio = size.aspect;
        presentation.boundTheme = theme;
        theme->prepareStylesheetsForSlideDeck(deck, size.aspect);

        // Six slides a row, each at most 320 pixels wide.
        constexpr int columns = 6;
        const double cellScale = std::min(1.0, 320.0 / size.size.width());
        const QSize cell = (size.size * cellScale).toSize();
        const int rows = int(sources.size() + columns - 1) / columns;
        QImage montage(cell.width() * columns, cell.height() * rows, QImage::Format_RGB32);
        montage.fill(Qt::gray);
        QPainter painter(&montage);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

        m_codeWidths.clear();
        for (qsizetype index = 0; index < sources.size(); ++index) {
            SCOPED_TRACE(QStringLiteral("slide %1").arg(index + 1).toStdString());
            SlideView view;
            view.configureForSlide(deck->slides().at(std::size_t(index)), presentation, std::nullopt);
            view.setFrame(QRectF(QPointF(), size.size));
            view.layout();
            checkSlide(view, sources[index]);

            painter.save();
            painter.translate(double(cell.width() * (index % columns)), double(cell.height() * (index / columns)));
            painter.setClipRect(QRect(QPoint(), cell));
            painter.scale(cellScale, cellScale);
            view.paint(painter);
            painter.restore();
        }
        painter.end();
        // The deck serves its purpose: some code blocks fill 90 to 100 % of
        // the width unscaled, and some are just wider (and scaled).
        std::sort(m_codeWidths.begin(), m_codeWidths.end());
        EXPECT_TRUE(std::any_of(m_codeWidths.begin(), m_codeWidths.end(), [](double w) { return w >= 0.9 && w <= 1.0; }));
        EXPECT_TRUE(std::any_of(m_codeWidths.begin(), m_codeWidths.end(), [](double w) { return w > 1.0 && w <= 1.1; }));
        const QString name = QString(themeName).replace(QLatin1Char(' '), QLatin1Char('-'));
        EXPECT_TRUE(montage.save(QDir(montageFolder).filePath(QStringLiteral("%1-%2.png").arg(name, QLatin1String(size.name)))));
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, FittedTextGallery, ::testing::ValuesIn(galleryThemeNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
} // namespace sm::test
