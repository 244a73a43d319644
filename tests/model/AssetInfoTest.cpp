/*
 * Checks which assets slide elements report and what makes two assets the same. Elements are built
 * straight from the SlideElement factories, without parsing, and are asked through
 * assetInfosWithContext. Pictures and films are asked with a null context, since what is checked
 * for them does not depend on a colour. Formulas take their colour from a rendering context that
 * is derived again on the way down the element tree, and that colour becomes part of the asset's
 * URL. The two context classes defined here supply known colours, so a test can tell which
 * derivation a formula received.
 */
#include "model/AssetInfo.h"
#include "model/AssetProvider.h"
#include "model/SlideElementKinds.h"
#include "model/SlideElementRenderingContext.h"

#include <gtest/gtest.h>

using namespace sm;

TEST(AssetInfo, ImagesAskForSourceAndThumbnail)
{
    // Asked with a null context, which elements without a colour of their own must accept.
    const auto local = SlideElement::imageWithPath("/talk/a.png", QString())->assetInfosWithContext(nullptr);
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].formats(), (std::vector<AssetFormat>{AssetFormat::Source, AssetFormat::Thumbnail}));
    EXPECT_TRUE(local[0].isFileAsset());
    EXPECT_TRUE(local[0].hasReadableSource());
    EXPECT_FALSE(local[0].isWebAsset());

    const auto web = SlideElement::imageWithPath("https://example.org/a.png", QString())->assetInfosWithContext(nullptr);
    ASSERT_EQ(web.size(), 1u);
    EXPECT_TRUE(web[0].isWebAsset());
    EXPECT_FALSE(web[0].isFileAsset());

    // A film asks for a poster where a picture asks for a thumbnail; the source comes first in
    // both lists.
    const auto movie = SlideElement::movieWithPath("/talk/a.mp4", QString())->assetInfosWithContext(nullptr);
    ASSERT_EQ(movie.size(), 1u);
    EXPECT_EQ(movie[0].formats(), (std::vector<AssetFormat>{AssetFormat::Source, AssetFormat::Poster}));

    // An empty path gives an empty list, not an asset with an empty URL.
    EXPECT_TRUE(SlideElement::imageWithPath("", QString())->assetInfosWithContext(nullptr).empty());
    EXPECT_EQ(SlideElement::youTubeWithPath("https://youtu.be/abc", QString())->assetInfosWithContext(nullptr).size(), 2u);
}

TEST(AssetInfo, EqualityIsUrlAndFormatsInOrder)
{
    const QUrl url("file:///a.png");
    // The same two formats in the other order make a different asset, so the format list is
    // compared as a sequence and not as a set.
    EXPECT_FALSE(AssetInfo(url, {AssetFormat::Source, AssetFormat::Thumbnail}) == AssetInfo(url, {AssetFormat::Thumbnail, AssetFormat::Source}));
    EXPECT_EQ(AssetInfo(url, {AssetFormat::Source, AssetFormat::Thumbnail}), AssetInfo(url, {AssetFormat::Source, AssetFormat::Thumbnail}));
    // Equal assets must hash alike, or a hashed container would hold the same asset twice.
    EXPECT_EQ(AssetInfo(url, {AssetFormat::Source, AssetFormat::Thumbnail}).hash(), AssetInfo(url, {AssetFormat::Source, AssetFormat::Thumbnail}).hash());
    // Without a URL or without a format list the factory gives no asset at all, so callers have to
    // test the result.
    EXPECT_FALSE(AssetInfo::assetInfoWithURL(std::nullopt, std::vector<AssetFormat>{AssetFormat::Source}));
    EXPECT_FALSE(AssetInfo::assetInfoWithURL(url, std::nullopt));
}

TEST(AssetInfo, FormulaAssetsAreNeitherWebNorFile)
{
    const auto info = AssetInfo::assetInfoWithFormula("x^2", QColor(Qt::red));
    EXPECT_FALSE(info.isWebAsset());
    // The URL of a formula does count as a local file, as the colour test below shows, yet the
    // asset does not. Code that picks a loader has to ask the asset and not its URL.
    EXPECT_FALSE(info.isFileAsset());
    EXPECT_FALSE(info.hasReadableSource());
    EXPECT_EQ(info.formats(), std::vector<AssetFormat>{AssetFormat::Formula});
    EXPECT_EQ(info.content(), QStringLiteral("x^2"));
    // A copy keeps what equality looks at, the URL and the formats, but drops the formula text and
    // the colour. A copy therefore equals its original and still cannot be used to draw the
    // formula.
    const auto copy = info.copy();
    EXPECT_EQ(copy, info);
    EXPECT_FALSE(copy.content());
    EXPECT_FALSE(copy.color());
}

TEST(AssetInfo, FormulaUrlsNameEveryColourComponent)
{
    // The formula holds characters with a meaning in URLs: a slash, a question mark, a hash and a
    // percent sequence. Left unescaped they would split the path or cut it off.
    const QString formula = QStringLiteral("a/b ? c#d %20");
    // The colours are chosen to collide if a component were lost: no colour against opaque black,
    // red at full and at half alpha, and one colour with its red and blue swapped.
    const std::optional<QColor> colours[] = {
        std::nullopt,
        QColor::fromRgbF(1, 0, 0, 1),
        QColor::fromRgbF(1, 0, 0, 0.5),
        QColor::fromRgbF(0, 1, 0, 1),
        QColor::fromRgbF(0, 0, 1, 1),
        QColor::fromRgbF(0, 0, 0, 1),
        QColor::fromRgbF(0, 0, 0, 0),
        QColor::fromRgbF(0.5f, 0.25f, 0.125f, 1),
        QColor::fromRgbF(0.125f, 0.25f, 0.5f, 1),
    };
    std::vector<QUrl> urls;
    for (const auto& c : colours) {
        const QUrl url = AssetInfo::assetInfoWithFormula(formula, c).url();
        EXPECT_TRUE(url.isLocalFile());
        // The one slash allowed is the leading one, so the slash of "a/b" must have been encoded
        // and the formula stays a single file name.
        EXPECT_EQ(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 1) << url.toString().toStdString();
        // Comparing with the URLs gathered so far covers each pair once, 36 pairs for the nine
        // colours.
        for (const auto& other : urls)
            EXPECT_NE(url, other);
        urls.push_back(url);
    }
    // The same formula and colour must give the same URL again, otherwise an asset could not be
    // found by its URL later.
    EXPECT_EQ(AssetInfo::assetInfoWithFormula(formula, QColor(Qt::red)).url(),
              AssetInfo::assetInfoWithFormula(formula, QColor(Qt::red)).url());
    EXPECT_NE(AssetInfo::assetInfoWithFormula("a", QColor(Qt::red)).url(),
              AssetInfo::assetInfoWithFormula("b", QColor(Qt::red)).url());
}

namespace {
// Headers are drawn in red, everything else in blue.
class ColourContext : public SlideElementRenderingContext {
public:
    explicit ColourContext(QColor c)
        : m_color(c)
    {
    }
    // Derives the context for one element. A formula is neither a header nor a paragraph, so it
    // falls through to the last line and keeps the colour its parent's context was given.
    std::shared_ptr<const SlideElementRenderingContext> contextForSlideElement(const SlideElement& e) const override
    {
        if (e.isHeaderElement())
            return std::make_shared<ColourContext>(Qt::red);
        if (e.type() == SlideElementTypeParagraph)
            return std::make_shared<ColourContext>(Qt::blue);
        return std::make_shared<ColourContext>(m_color);
    }
    std::optional<QColor> foregroundColor() const override { return m_color; }

private:
    QColor m_color;
};
} // namespace

TEST(AssetInfo, FormulaTakesTheColourOfItsDerivedContext)
{
    // Black is the starting colour, and neither result may be black: in the header the path is
    // black, red at the header, red at the formula.
    const ColourContext context(Qt::black);
    const auto inHeader = SlideElement::headerWithLevel(1, {SlideElement::mathWithFormula("x")}, false)->assetInfosWithContext(&context);
    const auto inParagraph = SlideElement::paragraphWithChildren({SlideElement::mathWithFormula("x")})->assetInfosWithContext(&context);
    ASSERT_EQ(inHeader.size(), 1u);
    ASSERT_EQ(inParagraph.size(), 1u);
    EXPECT_EQ(inHeader[0].color(), QColor(Qt::red));
    EXPECT_EQ(inParagraph[0].color(), QColor(Qt::blue));
    EXPECT_NE(inHeader[0].url(), inParagraph[0].url());
}

namespace {

// Gives lists their own colour and notes every element it was asked about.
class RecordingContext : public SlideElementRenderingContext {
public:
    // The list of asked types is shared with every context derived from this one, so the test sees
    // questions put at any depth in one sequence.
    RecordingContext(QColor color, std::shared_ptr<std::vector<SlideElementType>> asked)
        : m_color(color)
        , m_asked(std::move(asked))
    {
    }
    std::shared_ptr<const SlideElementRenderingContext> contextForSlideElement(const SlideElement& element) const override
    {
        // The method is const, but only the pointer is a member, so the list it points to may
        // still grow.
        m_asked->push_back(element.type());
        return std::make_shared<RecordingContext>(element.type() == SlideElementTypeList ? QColor(Qt::blue) : m_color, m_asked);
    }
    std::optional<QColor> foregroundColor() const override { return m_color; }

private:
    QColor m_color;
    std::shared_ptr<std::vector<SlideElementType>> m_asked;
};

} // namespace

TEST(AssetInfo, AFormulaTakesTheColourOfItsPathAndElementsWithoutOneWorkOutNoContext)
{
    // The first item holds only text and the second holds the formula, so one branch needs a
    // colour and the other does not.
    const SlideElementPtr list = SlideElement::listWithChildren(
        {SlideElement::listItemWithChildren({SlideElement::paragraphWithChildren({SlideElement::textWithString(QStringLiteral("a"))})}, false),
         SlideElement::listItemWithChildren({SlideElement::mathWithFormula(QStringLiteral("x^2"))}, false)});
    auto asked = std::make_shared<std::vector<SlideElementType>>();
    const RecordingContext context(Qt::black, asked);
    const std::vector<AssetInfo> assets = list->assetInfosWithContext(&context);
    ASSERT_EQ(assets.size(), 1u);
    // Asset equality covers the URL, and the URL covers the colour, so this also proves that blue
    // came down from the list through the item to the formula.
    EXPECT_EQ(assets[0], AssetInfo::assetInfoWithFormula(QStringLiteral("x^2"), QColor(Qt::blue)));
    // The list, the formula's item and the formula; not the other item or its text.
    EXPECT_EQ(*asked, (std::vector<SlideElementType>{SlideElementTypeList, SlideElementTypeUnorderedListItem, SlideElementTypeMath}));
}
