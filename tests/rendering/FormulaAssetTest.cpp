// Formulas as slide assets: the cache file the asset cache makes, the text
// attachment it answers, the math element's string in text of a given size,
// and a slide with a formula on a PDF page and in a picture.
#include "FormulaTestSupport.h"
#include "SlideViewTestSupport.h"
#include "model/AssetProvider.h"
#include "model/SlideDisplayMode.h"

#include "foundation/Services.h"
#include "model/AssetInfo.h"
#include "model/SlideElement.h"
#include "model/SlideElementRenderingContext.h"
#include "rendering/DeckPresentation.h"
#include "rendering/assets/AssetCache.h"
#include "rendering/assets/AssetCacheNaming.h"
#include "rendering/assets/SlideAssetLoader.h"
#include "rendering/assets/SlideDeckAssetLoader.h"
#include "rendering/assets/VectorPixmapCache.h"
#include "rendering/items/OffScreenSlideRenderer.h"
#include "rendering/text/ImageTextAttachment.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace sm::test {
namespace {

// Waits for the asset to be done in the cache.
void cacheNow(AssetCache& cache, const AssetInfo& asset)
{
    bool done = false;
    // The callback holds `done` by reference, so this function has to outlive the job; the wait
    // below sees to that. The flag latches: once 1.0 has been reported, a later report of another
    // value can't clear it.
    cache.cacheAsset(asset, [&](double progress) { done = done || progress == 1.0; });
    // A failed ASSERT in a helper leaves only the helper. The calling test goes on and fails at
    // its next check of the file or the attachment.
    ASSERT_TRUE(waitUntil([&] { return done; }, kFormulaWaitMs));
}

QString formulaFile(const AssetInfo& asset)
{
    // This only works out the path and doesn't touch the disk, so a test can also use it to put a
    // file there itself. Without a caching URL the result is an empty path.
    return AssetCacheV3::cachingURLForFormat(asset.url(), AssetFormat::Formula).value_or(QUrl()).toLocalFile();
}

// Text of one size and colour, kept by every element.
class SizedTextContext : public SlideElementRenderingContext {
public:
    // The attributes must be filled in here, because foregroundColor() dereferences the optional
    // without looking whether it holds a value.
    SizedTextContext(double size, QColor color)
    {
        TextAttributes a;
        a.font = FontDescriptor::systemFont(size);
        a.foregroundColor = color;
        m_attributes = a;
    }
    std::shared_ptr<const SlideElementRenderingContext> contextForSlideElement(const SlideElement&) const override { return nullptr; }
    std::optional<QColor> foregroundColor() const override { return m_attributes->foregroundColor; }
    const std::optional<TextAttributes>& attributes() const override { return m_attributes; }

private:
    std::optional<TextAttributes> m_attributes;
};

TEST(FormulaAssetTest, TheCacheTypesetsOnceAndAnswersAScaledVectorAttachment)
{
    AssetCache& cache = Services::current().assetCache();
    const AssetInfo asset = AssetInfo::assetInfoWithFormula(QStringLiteral("\\sqrt{a^2+b^2}"), QColor(Qt::darkGreen));
    // The lookup has to come before cacheNow: with no cache file yet, the answer is still an
    // attachment, but one without a picture and with an empty cell.
    const auto absent = std::dynamic_pointer_cast<const ImageTextAttachment>(cache.formulaAttachmentForItemAtURL(asset.url(), 1.0));
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->hasPicture());
    EXPECT_TRUE(absent->cellSize().isEmpty());

    cacheNow(cache, asset);
    const QString path = formulaFile(asset);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("formula_no-versioning_")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".pdf")));
    // The name ends in .pdf, but the content is the archive that RenderedFormula writes, so it is
    // read back with that class and not as a PDF.
    const std::optional<RenderedFormula> rendered = RenderedFormula::readFromFile(path);
    ASSERT_TRUE(rendered);
    // Qt::darkGreen is (0, 128, 0), which is #008000. CSS gives the name darkgreen to #006400, and
    // either spelling passes.
    EXPECT_TRUE(rendered->svg.contains("color=\"#006400\"") || rendered->svg.contains("color=\"#008000\"")) << rendered->svg.left(300).toStdString();
    EXPECT_FALSE(cache.assetMissingForItemAtURL(asset.url(), asset.formats()));

    // The scale must reach width, height and baseline offset alike, or the formula would sit too
    // high or too low in its line. A formula 49.2 high becomes 49.2 * 0.48 = 23.616.
    const auto attachment = std::dynamic_pointer_cast<const ImageTextAttachment>(cache.formulaAttachmentForItemAtURL(asset.url(), 0.48));
    ASSERT_TRUE(attachment);
    EXPECT_TRUE(attachment->hasPicture());
    EXPECT_DOUBLE_EQ(attachment->cellSize().width(), rendered->size.width() * 0.48);
    EXPECT_DOUBLE_EQ(attachment->cellSize().height(), rendered->size.height() * 0.48);
    EXPECT_DOUBLE_EQ(attachment->baselineOffset(), rendered->verticalOffset * 0.48);
    EXPECT_EQ(attachment->alpha(), 1.0);
    // A single representation that isn't a bitmap means that the vectors themselves are handed on,
    // with no raster copy beside them.
    EXPECT_EQ(attachment->vectorImage().representations().size(), 1u);
    EXPECT_FALSE(attachment->vectorImage().representations().front().isBitmap());
}

TEST(FormulaAssetTest, ScreensDrawThroughOneBitmapPerSizeAndOtherDevicesReplayTheVectors)
{
    AssetCache& cache = Services::current().assetCache();
    const AssetInfo asset = AssetInfo::assetInfoWithFormula(QStringLiteral("a^2"), QColor(Qt::black));
    cacheNow(cache, asset);
    const auto attachment = std::dynamic_pointer_cast<const ImageTextAttachment>(cache.formulaAttachmentForItemAtURL(asset.url(), 0.5));
    ASSERT_TRUE(attachment && attachment->hasPicture());
    // The cell starts 4 pixels in from the corner and is far smaller than the image, which leaves
    // white pixels around it for the check that nothing is drawn outside.
    const QRectF cell(QPointF(4, 4), attachment->cellSize());
    VectorPixmapCache& pixmaps = Services::current().vectorPixmaps();
    // The pixmap cache belongs to the shared services and may already hold entries from other
    // tests, so the checks compare with this count and not with zero.
    const qsizetype before = pixmaps.count();
    QImage screen(200, 100, QImage::Format_ARGB32_Premultiplied);
    // The second pass draws the same cell at the same scale and must find the bitmap of the first,
    // so two draws add one entry.
    for (int i = 0; i < 2; ++i) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        attachment->draw(painter, cell);
    }
    EXPECT_EQ(pixmaps.count(), before + 1);
    // Counting dark pixels inside the cell shows that the second draw, which took its bitmap from
    // the cache, really put the formula on the white image.
    int inked = 0;
    for (int y = int(cell.top()); y < int(cell.bottom()); ++y)
        for (int x = int(cell.left()); x < int(cell.right()); ++x)
            inked += qGray(screen.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(inked, 40);
    EXPECT_EQ(screen.pixel(int(cell.right()) + 2, int(cell.top())), QColor(Qt::white).rgb());
    {
        // A larger device scale is another bitmap.
        QPainter painter(&screen);
        // The cell keeps its logical size but now covers twice as many device pixels each way.
        // Reusing the first bitmap would blur it, so a second entry is expected.
        painter.scale(2, 2);
        attachment->draw(painter, cell);
    }
    EXPECT_EQ(pixmaps.count(), before + 2);

    QPicture recorded;
    {
        // A QPicture records painter commands and has no pixels of its own, so the count must stay
        // at two new entries. The inner scope ends the painter before the recording is examined.
        QPainter painter(&recorded);
        attachment->draw(painter, cell);
    }
    EXPECT_EQ(pixmaps.count(), before + 2);
    // An unchanged count would also result from drawing nothing; the non-empty bounds rule that
    // out.
    EXPECT_FALSE(recorded.boundingRect().isEmpty());
}

TEST(FormulaAssetTest, AMathElementIsItsFormulaAtTheSizeOfItsText)
{
    AssetCache& cache = Services::current().assetCache();
    const SizedTextContext context(48.0, QColor(Qt::white));
    const SlideElementPtr math = SlideElement::mathWithFormula(QStringLiteral("x"));
    // The element names its own asset from the context. Caching exactly this asset matters, since
    // attributedStringWithContext below has to find the same file again.
    const std::vector<AssetInfo> assets = math->assetInfosWithContext(&context);
    ASSERT_EQ(assets.size(), 1u);
    cacheNow(cache, assets.front());
    const std::optional<RenderedFormula> rendered = RenderedFormula::readFromFile(formulaFile(assets.front()));
    ASSERT_TRUE(rendered);
    // MathJax gives a lone x a height of 1.025ex, and a rendered formula has 48 units per ex:
    // 1.025 * 48 = 49.2. The text size plays no part yet; it comes in as a scale when the
    // attachment is made.
    EXPECT_NEAR(rendered->size.height(), 49.2, 1e-9);

    const std::optional<AttributedString> text = math->attributedStringWithContext(context, &cache, SlideDisplayMode::Thumbnail);
    ASSERT_TRUE(text);
    // The whole formula is one character of text that carries the attachment, so everything to
    // check sits in the attributes at index 0.
    ASSERT_EQ(text->length(), 1);
    const TextAttributes a = text->attributesAt(0);
    ASSERT_TRUE(a.attachment);
    EXPECT_EQ(a.foregroundColor, QColor(Qt::white));
    EXPECT_EQ(a.font, context.attributes()->font);
    // Text of size 48 gives the scale 48 / 100 = 0.48, the third dimension of the formula's fit,
    // the offset, being scaled by the same factor below.
    EXPECT_DOUBLE_EQ(a.attachment->cellSize().width(), rendered->size.width() * 0.48);
    EXPECT_DOUBLE_EQ(a.attachment->cellSize().height(), rendered->size.height() * 0.48);
    EXPECT_DOUBLE_EQ(a.attachment->cellBaselineOffset().y(), rendered->verticalOffset * 0.48);
    // A negative offset puts the lower edge of the cell below the baseline, as a negative
    // vertical-align does in CSS.
    EXPECT_LT(a.attachment->cellBaselineOffset().y(), 0.0);

    // Without a provider the element has no text.
    EXPECT_FALSE(math->attributedStringWithContext(context, nullptr, SlideDisplayMode::Thumbnail));
}

TEST(FormulaAssetTest, ACacheFileThatDoesNotDecodeGivesNoPicture)
{
    AssetCache& cache = Services::current().assetCache();
    // This formula is never typeset. Its text only leads to a cache path that the other tests
    // don't use.
    const AssetInfo asset = AssetInfo::assetInfoWithFormula(QStringLiteral("\\truncated"), QColor(Qt::black));
    RenderedFormula formula;
    formula.size = QSizeF(10, 10);
    formula.svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>");
    // The file goes straight to where the cache will look, past cacheAsset. QFile creates no
    // folders, so the cache's folder has to exist already.
    QFile file(formulaFile(asset));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Cutting the last 8 bytes leaves a valid beginning with an incomplete body, as an interrupted
    // write would.
    file.write(formula.archive().chopped(8));
    // Closing flushes QFile's buffer; before that the cache might read an empty file, and the test
    // would no longer be about a truncated one.
    file.close();
    const auto attachment = std::dynamic_pointer_cast<const ImageTextAttachment>(cache.formulaAttachmentForItemAtURL(asset.url(), 1.0));
    ASSERT_TRUE(attachment);
    EXPECT_FALSE(attachment->hasPicture());
}

// Returns standard output only. A program that fails to start gives an empty string, which the
// callers notice by the number of lines or by the missing page image.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The ink of a picture: pixels clearly unlike the background, those among
// them that are a blend of background and text colour (antialiased edges
// included), and those close to the text colour itself.
struct FormulaInk {
    // Both other counts are subsets of this one and may share pixels: a pixel of the pure text
    // colour is in all three, so they don't add up to the ink.
    int ink = 0;
    int blended = 0;
    int solid = 0;
};

FormulaInk formulaInk(const QImage& picture, const QColor& textColor)
{
    // The background is sampled near the top left corner, so a picture must have no ink at that
    // pixel.
    const QColor background(picture.pixel(2, 2));
    const double fg[3] = {textColor.redF(), textColor.greenF(), textColor.blueF()};
    const double bg[3] = {background.redF(), background.greenF(), background.blueF()};
    FormulaInk result;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (!isInk(picture.pixel(x, y), background.rgb()))
                continue;
            ++result.ink;
            const QColor c(picture.pixel(x, y));
            const double p[3] = {c.redF(), c.greenF(), c.blueF()};
            // The nearest point on the segment from background to text colour.
            double along = 0.0;
            double length = 0.0;
            for (int i = 0; i < 3; ++i) {
                // These sums are the dot product of the pixel's and the text colour's offsets from
                // the background, and the squared length of the latter. Their quotient is the
                // pixel's share of text colour.
                along += (p[i] - bg[i]) * (fg[i] - bg[i]);
                length += (fg[i] - bg[i]) * (fg[i] - bg[i]);
            }
            // With white text on black, a grey of 0.5 gives 1.5 / 3 = 0.5 at distance 0: blended,
            // not solid. Pure red gives 1 / 3 and lies about 0.82 away, so it is neither. Text in
            // the background's colour has length 0, and the guard avoids dividing by it.
            const double t = std::clamp(length > 0.0 ? along / length : 0.0, 0.0, 1.0);
            double distance = 0.0;
            for (int i = 0; i < 3; ++i)
                distance += std::pow(p[i] - (bg[i] + t * (fg[i] - bg[i])), 2);
            // Channels run from 0 to 1, so 0.08 is about 20 of 255 steps in one channel, which
            // leaves room for rounding in the rasterizer.
            if (std::sqrt(distance) < 0.08)
                ++result.blended;
            if (t > 0.9)
                ++result.solid;
        }
    return result;
}

TEST(FormulaAssetTest, AFormulaSlideStaysVectorOnAPdfPageInTheTextColour)
{
    const Theme::Ptr theme = builtInTheme();
    const auto deck = slideDeckFromText(QStringLiteral("$$\\frac{1}{2} + \\sqrt{x^2 + y^2} = \\sum_{k=1}^n k$$\n"), QUrl::fromLocalFile(QStringLiteral("/tmp/")));
    DeckPresentation presentation(deck, theme, AspectRatio::Ratio16x9);
    SlideDeckAssetLoader loader(deck, theme);
    loader.loadAllAssets();
    // Rendering has to wait for this: a slide prepared before its formula is cached would show no
    // picture and fail the ink counts.
    ASSERT_TRUE(waitUntil([&] { return loader.fractionCompletedForSlide(*deck->slides().front()) == 1.0f; }, kFormulaWaitMs));
    const SlidePtr& slide = deck->slides().front();
    // The expected colour comes from the slide's own asset, so the test follows the theme instead
    // of fixing a colour here.
    const std::vector<AssetInfo> assets = SlideAssetLoader::create(slide, theme->stylesheetForSlide(slide.get()), Services::current().assetCache())->assetInfos();
    ASSERT_EQ(assets.size(), 1u);
    const QColor textColor = assets.front().color().value_or(QColor());

    OffScreenSlideRenderer renderer(presentation.referenceSize(), false);
    ASSERT_TRUE(renderer.prepare(slide, presentation, std::nullopt));
    const FormulaInk onScreen = formulaInk(renderer.image(1.0), textColor);
    EXPECT_GT(onScreen.solid, 2000);
    // The screen draws through a bitmap, whose soft edges must still be mixtures of text and
    // background. Of 3000 ink pixels, more than 2850 have to lie on that line.
    EXPECT_GT(onScreen.blended, onScreen.ink * 95 / 100);

    const QByteArray pdf = renderer.pdfData();
    // A raster picture in a PDF is an object with this entry in its dictionary. The search needs
    // no tools, so it runs before the test may be skipped.
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formula.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << images.join(QLatin1Char('\n')).toStdString(); // the two header lines only

    // At 72 dots per inch one pixel is one PDF point. The option for a single file keeps the page
    // number out of the name, which makes the result page.png, the name read next.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), path,
                                     folder.filePath(QStringLiteral("page"))});
    const QImage page(folder.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    const FormulaInk onPaper = formulaInk(page.convertToFormat(QImage::Format_RGB32), textColor);
    EXPECT_GT(onPaper.solid, 1000);
    EXPECT_GT(onPaper.blended, onPaper.ink * 95 / 100);
}

} // namespace
} // namespace sm::test
