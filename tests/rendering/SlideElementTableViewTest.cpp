// Table items over hand-made cells in a bundled face: the columns, the
// height of a row, the cells' metrics, pictures in cells and the
// separators, from the layout's geometry.

#include "RenderingTestSupport.h"
#include "TransformCountingDevice.h"
#include "model/SlideDisplayMode.h"

#include "foundation/RezovadorIdeConfiguration.h"
#include "foundation/Services.h"
#include "model/SlideElementType.h"
#include "rendering/items/SlideElementTableView.h"
#include "rendering/items/SlideElementTableViews.h"
#include "rendering/items/SlideElementViews.h"
#include "rendering/text/ImageTextAttachment.h"
#include "rendering/text/PdfTextRecord.h"
#include "themes/AbstractStylesheet.h"
#include "themes/TextAttachments.h"

#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace sm::test {
namespace {

// Gives every cell a text of its own, even where strings are equal; sharing happens when a table
// view is built from elements. The base attributes serve for measuring where a string has no font
// to offer.
SlideTableCells cellsOf(const std::vector<AttributedString>& strings, const TextAttributes& base)
{
    SlideTableCells cells;
    for (const AttributedString& s : strings)
        cells.push_back(std::make_unique<SlideTableCell>(s, base));
    return cells;
}

// Builds a row straight from cells, past the stylesheet: the element it is given has no cells and
// the real ones are handed over beside it. Margin and scales are set before the row is returned,
// so a test can measure it at once. The base font is 24 even when a string is set in another size.
std::unique_ptr<SlideElementTableRowView> rowOf(const std::vector<AttributedString>& strings, double margin, double scale = 1.0)
{
    auto row = std::make_unique<SlideElementTableRowView>(SlideElement::tableRowWithCells({}), nullptr,
                                                          cellsOf(strings, textAttributes(24)));
    row->setMargin(margin);
    row->setSlideViewScale(scale);
    row->setContentScale(1.0);
    return row;
}

// Carries an explicit paragraph style, so the alignment comes from the string itself and not from
// the cell's base attributes.
AttributedString text(const QString& s, double size = 24, TextAlignment alignment = TextAlignment::Natural)
{
    ParagraphStyle style;
    style.alignment = alignment;
    return AttributedString(s, withParagraph(textAttributes(size), style));
}

TEST(SlideElementTableViewTest, ThreeColumnsWrapAtTheirShareOfTheWidth)
{
    auto row = rowOf({text("a"), text("b"), text("c")}, 20);
    // The height of 1e6 stands for no limit, which leaves the width as the bound that matters.
    row->intrinsicContentSizeForContainerSize(QSizeF(1000, 1e6));
    // With a margin of 20 this is (1000 - 20) / 3 - 10 = 316.667. The cells begin at 10 and follow
    // one another every 326.667, ten units apart, so the last one ends at 980.
    EXPECT_NEAR(row->wrapWidth(1000), 980.0 / 3 - 10, 1e-9);
    const std::vector<QRectF> rects = row->cellRects(1000);
    ASSERT_EQ(rects.size(), 3u);
    const double expectedX[] = {10.0, 336.667, 663.333};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(rects[i].left(), expectedX[i], 1e-3);
        EXPECT_NEAR(rects[i].width(), 316.667, 1e-3);
    }
}

// A margin is measured to the letters, not to the line's box: from the row's top to the first
// line's x-height, and from the last baseline to the row's bottom. That keeps rows of different
// fonts evenly spaced to the eye.
TEST(SlideElementTableViewTest, ARowIsAsHighAsItsTallestCellNeeds)
{
    const double margin = 30.0;
    const double scale = 0.5;
    const AttributedString threeLines = text("one\ntwo\nthree");
    // A larger one-line cell stays shorter than the three lines and plays no part.
    for (double otherSize : {12.0, 24.0, 40.0}) {
        SCOPED_TRACE(otherSize);
        auto row = rowOf({text("short", otherSize), threeLines}, margin, scale);
        const QSizeF size = row->intrinsicContentSizeForContainerSize(QSizeF(1000, 1e6));
        const SlideTableCell& tall = row->cell(1);
        ASSERT_EQ(tall.layout().lines().size(), 3u);
        // What rises above the first x-height and what hangs below the last baseline may reach
        // into the margins, so both are taken off before the two margins of 30 are added.
        const double expected = tall.contentSize().height() - tall.firstLineAscent() - tall.lastLineDescent() + 2 * margin;
        EXPECT_NEAR(size.height(), scale * expected, 1e-9);

        // Every first x-height lies one margin below the top; the tall
        // cell's last baseline one margin above the bottom.
        const double height = size.height() / scale;
        const std::vector<QRectF> rects = row->cellRects(1000);
        for (std::size_t i = 0; i < 2; ++i) {
            const SlideTableCell& cell = row->cell(i);
            const double firstBaseline = rects[i].top() + cell.layout().lines().front().baseline;
            const double xHeight = Services::current().typesettingFonts().entry(workSans(24)).xHeight;
            EXPECT_NEAR(firstBaseline - xHeight, margin, 1e-9);
        }
        // This holds for the tallest cell, which sets the row's height. The one-line cell ends
        // higher up and leaves its lower part of the row empty.
        EXPECT_NEAR(rects[1].top() + tall.layout().lines().back().baseline, height - margin, 1e-9);
    }
}

TEST(SlideElementTableViewTest, EmptyCellsAndRowsMeasureFromTheFont)
{
    const double margin = 20.0;
    const auto& font = fontEntry(24);
    auto row = rowOf({AttributedString()}, margin);
    const QSizeF size = row->intrinsicContentSizeForContainerSize(QSizeF(500, 1e6));
    const SlideTableCell& cell = row->cell(0);
    // An empty cell has no line to measure and takes one line of its base font, without the
    // leading that would part it from a next line.
    EXPECT_DOUBLE_EQ(cell.contentSize().height(), font.ascent - font.leading + font.descent);
    EXPECT_DOUBLE_EQ(cell.firstLineAscent(), font.ascent - font.xHeight);
    EXPECT_DOUBLE_EQ(cell.lastLineDescent(), font.descent);
    // Taking ascent - xHeight and descent off the content height leaves xHeight - leading, and two
    // margins of 20 come on top.
    EXPECT_NEAR(size.height(), font.xHeight - font.leading + 2 * margin, 1e-9);

    // A row without cells: twice the margin, and nothing to divide by.
    auto bare = rowOf({}, margin, 0.5);
    // The width comes back as it was given, unscaled, and only the height is scaled: 0.5 * 2 * 20
    // = 20.
    EXPECT_EQ(bare->intrinsicContentSizeForContainerSize(QSizeF(500, 1e6)), QSizeF(500, 0.5 * 2 * margin));
    QImage image = picture(QSize(100, 40), [&](QPainter& painter) { bare->paint(painter); });
    EXPECT_TRUE(rowsAreBlank(image, 0, 40));
}

TEST(SlideElementTableViewTest, APictureTakesTheAscenderOfItsFont)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    // Both kinds of attachment must come out alike: the numbers given to the second one have no
    // effect on its size or place in a cell.
    for (const auto& attachment : std::vector<std::shared_ptr<const TextAttachment>>{
             std::make_shared<ImageAttachment>(image), ImageTextAttachment::attachmentWithImage(image, 0.5, -6.0)}) {
        AttributedString s(QStringLiteral("x "), textAttributes(24));
        TextAttributes a = textAttributes(24);
        a.attachment = attachment;
        s.append(QString(TextAttachments::AttachmentCharacter), a);
        SlideTableCell cell(s, textAttributes(24));
        // Lines exist for a width, so the cell is laid out at 300 before its first line and the
        // picture's place are read.
        cell.updateContentSize(300);
        ASSERT_TRUE(cell.hasAttachments());
        const auto& line = cell.layout().lines().front();
        // Index 2 is the picture's character, after the two of "x ".
        const QRectF place = cell.layout().attachmentCell(line, 2);
        const double ascent = fontEntry(24).ascent;
        // The picture is made as high as the font's ascent and keeps its proportions: 200 by 100
        // gives twice the ascent in width.
        EXPECT_NEAR(place.width(), 2 * ascent, 1e-6);
        EXPECT_NEAR(place.height(), ascent, 1e-6);
        // On the baseline, nothing below it.
        EXPECT_NEAR(place.bottom(), line.baseline, 1e-6);
    }
    // A lone picture measures its first and last line from the base font.
    AttributedString lone(QString(TextAttachments::AttachmentCharacter), [&] {
        TextAttributes a = textAttributes(24);
        a.attachment = std::make_shared<ImageAttachment>(image);
        return a;
    }());
    // The base font is 30 while the picture's own attributes say 24, so the two can be told apart
    // in the results.
    SlideTableCell cell(lone, textAttributes(30));
    cell.updateContentSize(300);
    EXPECT_DOUBLE_EQ(cell.firstLineAscent(), fontEntry(30).ascent - fontEntry(30).xHeight);
    EXPECT_DOUBLE_EQ(cell.lastLineDescent(), fontEntry(30).descent);
}

TEST(SlideElementTableViewTest, AlignedCellsUseTheWholeWrapWidth)
{
    auto row = rowOf({text("left"), text("centre", 24, TextAlignment::Center), text("right", 24, TextAlignment::Right)}, 10);
    row->intrinsicContentSizeForContainerSize(QSizeF(1000, 1e6));
    const double wrap = row->wrapWidth(1000);
    // Returns a copy of the first line. The cells must have been measured before it is called, or
    // there would be no layout for this width.
    const auto lineOf = [&](std::size_t i) { return row->cell(i).layout().lines().front(); };
    EXPECT_NEAR(lineOf(0).x, 0.0, 1e-9);
    // A centred line has its middle at half the wrap width, and a right-aligned one ends at the
    // full width.
    EXPECT_NEAR(lineOf(1).x + lineOf(1).usedWidth / 2, wrap / 2, 1.0);
    EXPECT_NEAR(lineOf(2).x + lineOf(2).usedWidth, wrap, 1.0);
    // Even a short word reports the whole width as its content. If it reported just its own, the
    // alignment would act inside the word's width and show nothing.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(row->cell(i).contentSize().width(), wrap);
}

TEST(SlideElementTableViewTest, EveryParagraphSpacesItsLinesByItsFontsLeading)
{
    AttributedString s = text("first\n");
    s.append(text("second", 40));
    SlideTableCell cell(s, textAttributes(24));
    const AttributedString& laidOut = cell.layout().text();
    // The spacing is not in the strings given above: the cell writes it into its own laid-out
    // text, paragraph by paragraph, from the font of each.
    EXPECT_DOUBLE_EQ(laidOut.attributesAt(0).paragraphStyle->lineSpacing, fontEntry(24).leading);
    // "first" and its line break take indices 0 to 5, so 7 lies within "second".
    EXPECT_DOUBLE_EQ(laidOut.attributesAt(7).paragraphStyle->lineSpacing, fontEntry(40).leading);
    // A cell without a base font measures with the font its text is drawn in.
    SlideTableCell fontless(text("x"), TextAttributes());
    fontless.updateContentSize(300);
    EXPECT_GT(fontless.contentSize().height(), 20.0);
    // With no base font the ascent comes from the line as laid out: its baseline less the x-height
    // of the 24 point font the text is in.
    EXPECT_NEAR(fontless.firstLineAscent(), fontless.layout().lines().front().baseline - fontEntry(24).xHeight, 1e-9);
}

TEST(SlideElementTableViewTest, ManyColumnsKeepAPositiveWidthAndStayInTheRow)
{
    // 200 columns in 1000 units leave five for each before any gap, so the usual formula would run
    // down to zero or below.
    std::vector<AttributedString> strings(200, text("wide words here"));
    auto row = rowOf(strings, 10);
    const QSizeF size = row->intrinsicContentSizeForContainerSize(QSizeF(1000, 1e6));
    EXPECT_TRUE(std::isfinite(size.height()));
    // The width stops at 1, which keeps the text layout working. The cells must then still end
    // within the row, which the last rectangle shows.
    EXPECT_DOUBLE_EQ(row->wrapWidth(1000), 1.0);
    const std::vector<QRectF> rects = row->cellRects(1000);
    EXPECT_LE(rects.back().right(), 1000.0);
}

// On a PDF page a row's plain cells are shown together; the page's text
// record still gives every cell's characters, in the cells' order, and a
// row with more than plain glyphs is drawn cell by cell.
TEST(SlideElementTableViewTest, APdfRowRecordsEveryCellsTextInOrder)
{
    TextAttributes underlined = textAttributes(24);
    underlined.underlineStyle = 1;
    // The runs expected tell how the row was drawn: one when its plain cells are shown together,
    // three when the middle cell differs in colour or has an underline and parts "ab", "c" and
    // "de". An empty cell adds no run and does not break the one around it.
    struct Case {
        const char* name;
        std::vector<AttributedString> cells;
        std::size_t runs;
    };
    const std::vector<Case> cases = {
        {"plain", {text("ab"), text("c"), text("de")}, 1},
        {"colours", {text("ab"), AttributedString(QStringLiteral("c"), textAttributes(24, Qt::red)), text("de")}, 3},
        {"underline", {text("ab"), AttributedString(QStringLiteral("c"), underlined), text("de")}, 3},
        {"empty cell", {text("ab"), AttributedString(), text("c"), text("de")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = rowOf(c.cells, 10);
        const QSizeF size = row->intrinsicContentSizeForContainerSize(QSizeF(600, 1e6));
        // The row's scale is 1, so the measured size can serve as its frame unchanged.
        row->setFrame(QRectF(QPointF(), size));
        QTemporaryDir folder;
        // Declared outside the block because it is read after the writer has gone; it is detached
        // there before the writer is destroyed.
        PdfTextRecord record;
        {
            QPdfWriter writer(folder.filePath(QStringLiteral("row.pdf")));
            writer.setResolution(72);
            // Attached, and its page begun, before the painter starts, so that the first glyphs
            // drawn already have a page to go to.
            record.attach(&writer);
            record.beginPage();
            QPainter painter;
            ASSERT_TRUE(painter.begin(&writer));
            row->paint(painter);
            ASSERT_TRUE(painter.end());
            record.detach();
        }
        ASSERT_EQ(record.pages().size(), 1u);
        const PdfTextRecord::Page& page = record.pages().front();
        EXPECT_EQ(page.runCount(), c.runs);
        // Joining the runs' glyphs in order makes one check serve all cases: a lost, doubled or
        // misplaced cell would change "abcde".
        QString shown;
        for (std::size_t run = 0; run < page.runCount(); ++run)
            for (std::size_t glyph = 0; glyph < page.glyphCount(run); ++glyph)
                shown += page.glyphText(run, glyph);
        EXPECT_EQ(shown.toStdString(), "abcde");
    }
}

TEST(SlideElementTableViewTest, SeparatorsAreHalfUnitsAtLeastAQuarter)
{
    struct Case {
        double height, scale, expected;
    };
    // Height times scale is rounded to the nearest half: 3 * 0.55 = 1.65 gives 1.5 and 0.3 gives
    // 0.5. A product of 0.1 would round to nothing, so a positive height gets at least 0.25, while
    // zero or less gives no separator.
    for (const Case& c : {Case{1, 0.3, 0.5}, Case{1, 0.1, 0.25}, Case{1, 1, 1}, Case{1.5, 1, 1.5}, Case{3, 0.55, 1.5}, Case{0, 1, 0},
                          Case{-1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.height << " at " << c.scale);
        EXPECT_DOUBLE_EQ(SlideElementTableViewLayout::separatorThickness(c.height, c.scale), c.expected);
    }
}

TEST(SlideElementTableViewTest, DebugFramesShowTheRowAndEachCellsBandsOnlyWhileSwitchedOn)
{
    auto row = rowOf({text("Ax")}, 20);
    int redraws = 0;
    // Connected before the switch is turned, to show that a visible row asks to be redrawn by
    // itself, once for the change.
    QObject::connect(row.get(), &SlideElementView::needsDisplay, [&] { ++redraws; });
    const QSizeF size = row->intrinsicContentSizeForContainerSize(QSizeF(200, 1e6));
    // The height is rounded up to whole pixels like the picture below, so the bounds are drawn on
    // its edge and not across a fraction of a pixel.
    row->setFrame(QRectF(QPointF(), QSizeF(200, std::ceil(size.height()))));
    const SlideTableCell& cell = row->cell(0);
    const QRectF rect = row->cellRects(200).front();
    const auto paint = [&] {
        return picture(QSize(200, int(std::ceil(size.height()))), [&](QPainter& p) { row->paint(p); });
    };

    RezovadorIdeConfiguration configuration;
    // The row is never handed this object and still follows it, so the setting reaches beyond this
    // test. It is switched off again below, before the colours are compared.
    configuration.setDebugTextFrames(true);
    EXPECT_EQ(redraws, 1);
    const QImage on = paint();
    configuration.setDebugTextFrames(false);
    const QImage off = paint();
    // Green bounds; the purple ascent band from the cell's top, the yellow
    // descent band up from its bottom, both drawn at the cell's right edge.
    EXPECT_EQ(on.pixelColor(0, int(size.height() / 2)), QColor(Qt::green));
    // The bands' outlines stand on the cell's right edge, which falls within the pixel found by
    // rounding down. Each is probed at half its height, away from its corners.
    const int edge = int(std::floor(rect.right()));
    EXPECT_EQ(on.pixelColor(edge, int(rect.top() + cell.firstLineAscent() / 2)), QColor(128, 0, 128));
    EXPECT_EQ(on.pixelColor(edge, int(rect.bottom() - cell.lastLineDescent() / 2)), QColor(Qt::yellow));
    EXPECT_EQ(off.pixelColor(0, int(size.height() / 2)), QColor(Qt::white));
    EXPECT_EQ(off.pixelColor(edge, int(rect.top() + cell.firstLineAscent() / 2)), QColor(Qt::white));
}

TEST(SlideElementTableViewTest, ARowPlacesEachCellWithoutAStateOfItsOwn)
{
    const std::vector<AttributedString> strings(40, text("7"));
    auto row = rowOf(strings, 10, 0.5);
    const QSizeF size = row->intrinsicContentSizeForContainerSize(QSizeF(2000, 1e6));
    // The row is measured for 2000 unscaled units and drawn at half scale, so its frame is 1000
    // wide.
    row->setFrame(QRectF(QPointF(), QSizeF(1000, size.height())));
    TransformCountingDevice device;
    {
        QPainter painter(&device);
        row->paint(painter);
    }
    // Asserted first, since a row that drew nothing would pass the limit on transforms as well.
    ASSERT_EQ(device.engine.texts, 40);
    // Drawing a cell's text takes one: its glyphs scaled at its place.
    EXPECT_LE(device.engine.transforms, 40 + 2);
}

// A small stylesheet with just what the tables need. Header and body differ by font alone, so a
// test can tell from a cell's font which of the two styled it, and the dark blue of the paragraphs
// is the colour the separators are expected to take.
class TableStylesheet : public AbstractStylesheet {
public:
    TableStylesheet()
        : AbstractStylesheet(nullptr, nullptr, AspectRatio::Ratio16x9)
    {
        setTableStyleDescriptor(std::make_shared<const TableStyleDescriptor>(15.0, 1.0));
    }
    StylesheetAttributes paragraphAttributesForAttributes(const StylesheetAttributes&) const override
    {
        return textAttributes(20, Qt::darkBlue);
    }
    // Keeps what is passed in and replaces the font; without any attributes it starts from empty
    // ones.
    StylesheetAttributes tableHeaderAttributesForAttributes(const StylesheetAttributes& attributes, std::int64_t) const override
    {
        TextAttributes header = attributes.value_or(TextAttributes());
        header.font = workSans(28);
        return header;
    }
};

// Header and body cells are both made with 0 beside their children, the same value the tests pass
// when they ask the stylesheet for the attributes to expect.
SlideElementPtr rowElement(const QStringList& texts, bool header = false)
{
    SlideElements cells;
    for (const QString& t : texts) {
        SlideElements children{SlideElement::textWithString(t)};
        cells.push_back(header ? SlideElement::tableHeaderWithChildren(children, 0) : SlideElement::tableCellWithChildren(children, 0));
    }
    return SlideElement::tableRowWithCells(cells);
}

TEST(SlideElementTableViewTest, RowsAreStackedWithSeparatorsOverTheirBottoms)
{
    auto stylesheet = std::make_shared<TableStylesheet>();
    // The line break in the second row makes it higher than the others, so a stacking that assumed
    // equal rows would be found out.
    const SlideElementPtr table = SlideElement::tableWithRows({rowElement({"A", "B"}, true), rowElement({"1", "2\n3"}), rowElement({"x", "y"})});
    const auto view = elementView(table, stylesheet, SlideDisplayMode::Thumbnail, std::nullopt, nullptr);
    auto* tableView = qobject_cast<SlideElementTableView*>(view.get());
    ASSERT_NE(tableView, nullptr);
    ASSERT_EQ(tableView->rows().size(), 3u);
    ASSERT_EQ(tableView->separators().size(), 3u);

    // The scales multiply to 0.5 * 0.6 = 0.3, which every row must have taken over from the table.
    tableView->setSlideViewScale(0.5);
    tableView->setContentScale(0.6);
    tableView->setPadding(7);
    const QSizeF size = tableView->intrinsicContentSizeForContainerSize(QSizeF(800, 1e6));
    // The rows get 800 * 0.3 = 240 and the padding of 7 on either side makes the table 254 wide.
    tableView->setFrame(QRectF(0, 0, 800 * 0.3 + 14, size.height()));

    double sum = 0.0;
    double y = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SlideElementTableRowView* row = tableView->rows()[i];
        EXPECT_DOUBLE_EQ(row->totalViewScale(), 0.3);
        EXPECT_EQ(row->cellCount(), 2u);
        const QRectF frame = row->frame();
        EXPECT_EQ(frame.topLeft(), QPointF(7, y));
        EXPECT_DOUBLE_EQ(frame.width(), 800 * 0.3);
        sum += frame.height();
        // Rows keep their exact heights but are placed at sums of rounded ones, so separators stay
        // sharp. Heights of 20.4 and 30.6 would put the rows at 0 and 20 and the next at 51.
        y += std::round(frame.height());
        const QRectF separator = tableView->separators()[i]->frame();
        // The separator's bottom is where the next row starts, so it covers the end of its own row
        // and takes no height in the table.
        EXPECT_DOUBLE_EQ(separator.bottom(), y);
        EXPECT_DOUBLE_EQ(separator.left(), 7);
        // The last row reports no separator, with a height of 0 and a transparent colour. Its view
        // is still there, so rows and separators can be walked with one index.
        if (i < 2) {
            EXPECT_DOUBLE_EQ(row->separatorHeight(), 1.0);
            EXPECT_EQ(row->separatorColor(), QColor(Qt::darkBlue));
            EXPECT_DOUBLE_EQ(separator.height(), 0.5);
        } else {
            EXPECT_DOUBLE_EQ(row->separatorHeight(), 0.0);
            EXPECT_EQ(row->separatorColor().alpha(), 0);
            EXPECT_DOUBLE_EQ(separator.height(), 0.0);
        }
    }
    EXPECT_DOUBLE_EQ(size.height(), sum);
    // Header cells in the header's style, body cells in the body's, each
    // with its text in that style.
    const auto root = StylesheetRenderingContext::contextWithStylesheet(stylesheet, std::nullopt, std::nullopt);
    // Expected attributes are worked out from the same stylesheet and a root context, so this
    // checks that the table asks for the right style and not what the style contains.
    const SlideTableCell& headerCell = tableView->rows()[0]->cell(0);
    const SlideTableCell& bodyCell = tableView->rows()[1]->cell(0);
    EXPECT_EQ(headerCell.attributes(), stylesheet->tableHeaderAttributesForAttributes(root->attributes(), 0));
    EXPECT_EQ(bodyCell.attributes(), stylesheet->tableCellAttributesForAttributes(root->attributes(), 0));
    EXPECT_EQ(headerCell.layout().text().string(), QStringLiteral("A"));
    EXPECT_EQ(headerCell.layout().text().attributesAt(0).font, headerCell.attributes()->font);
    // Separators lie above their rows.
    const auto& children = tableView->childViews();
    // Three rows and three separators, in turn: a later child is drawn over an earlier one, which
    // keeps a separator from being hidden by its row.
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[0], tableView->rows()[0]);
    EXPECT_EQ(children[1], tableView->separators()[0]);
    // The table keeps no baselines.
    EXPECT_EQ(tableView->distanceFromTopToBaseline(), 0.0);
    EXPECT_EQ(tableView->bottomUnusedSpace(), 0.0);
}

TEST(SlideElementTableViewTest, CellsOfEqualContentsInOneStyleShareOneTextLaidOutOncePerWidth)
{
    auto stylesheet = std::make_shared<TableStylesheet>();
    // The header's "1" has the characters of the body's but another font, so the two must not
    // share a text.
    SlideElements rows{rowElement({"1", "A"}, true)};
    for (int i = 0; i < 40; ++i)
        rows.push_back(rowElement({"1", i % 2 ? "2" : "2\n3"}));
    const auto view = elementView(SlideElement::tableWithRows(rows), stylesheet, SlideDisplayMode::Thumbnail, std::nullopt, nullptr);
    auto* tableView = qobject_cast<SlideElementTableView*>(view.get());
    ASSERT_NE(tableView, nullptr);

    // Widths come back after others have been tried, so a layout kept from the last width alone
    // can be told from one that is still good at a wider width.
    const std::vector<double> widths{800, 500, 1200, 500, 800};
    std::vector<double> rowHeights;
    for (double width : widths)
        rowHeights.push_back(tableView->intrinsicContentSizeForContainerSize(QSizeF(width, 1e6)).height());
    // The header's "1" is in the header's style, not the body's.
    std::set<const SlideTextLayout*> layouts;
    std::set<const SlideTableCellText*> texts;
    for (const SlideElementTableRowView* row : tableView->rows()) {
        for (std::size_t i = 0; i < row->cellCount(); ++i) {
            layouts.insert(&row->cell(i).layout());
            texts.insert(&row->cell(i).text());
        }
    }
    // Five for 82 cells: "1" and "A" in the header, and "1", "2" and the two-line text in the
    // body.
    EXPECT_EQ(layouts.size(), 5u);
    ASSERT_EQ(texts.size(), 5u);
    // A text on one line is laid out again only at a narrower width (800,
    // then 500): it stays on its line, as high, at any wider one.
    for (const SlideTableCellText* text : texts) {
        SCOPED_TRACE(text->layout().text().string().toStdString());
        const bool oneLine = !text->layout().text().string().contains(u'\n');
        // One-line texts are laid out at 800 and 500, and that layout then serves 1200, 500 and
        // 800. The two-line text is laid out anew at all five widths, even at those seen before.
        EXPECT_EQ(text->layoutCount(), oneLine ? 2u : widths.size());
    }

    // Shared or not, every cell measures as a cell of its own does.
    const double wrap = tableView->rows()[1]->wrapWidth(800);
    // The header, a row with the two-line text and a row with "2" cover all five texts. The wrap
    // width is that of 800 because the table was last measured there.
    for (std::size_t r : {0u, 1u, 2u}) {
        for (std::size_t i = 0; i < tableView->rows()[r]->cellCount(); ++i) {
            const SlideTableCell shown = tableView->rows()[r]->cell(i);
            const SlideTableCell* cell = &shown;
            SCOPED_TRACE(cell->layout().text().string().toStdString());
            // Built from the text and attributes of the shown cell but without its sharing, then
            // measured once, so it has no earlier widths that could affect the result.
            SlideTableCell alone(cell->layout().text(), cell->attributes());
            alone.updateContentSize(wrap);
            EXPECT_EQ(cell->contentSize(), alone.contentSize());
            EXPECT_DOUBLE_EQ(cell->firstLineAscent(), alone.firstLineAscent());
            EXPECT_DOUBLE_EQ(cell->lastLineDescent(), alone.lastLineDescent());
            EXPECT_EQ(cell->layout().lines().size(), alone.layout().lines().size());
        }
    }
    // Going through other widths leaves no trace: 800 gives the same height the second time, even
    // where the layout kept was made at 500.
    EXPECT_DOUBLE_EQ(rowHeights[4], rowHeights[0]);
}

} // namespace
} // namespace sm::test
