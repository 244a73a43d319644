#pragma once
// Draws a laid-out slide text on any painter (screen, picture, PDF page).
// The painter's coordinates are the layout's container points; the caller
// translates and scales.
//
// Hidden runs (later build steps) draw nothing at all: no glyph, bar,
// shadow, attachment or link, and no invisible text in a PDF. Shadows on a
// PDF page are filled outlines, so that each word is text only once. Underlines
// and strikethroughs are one filled bar whatever their style asks.
//
// On a PDF page with a text record attached (PdfTextRecord), every glyph run
// and every visible link range is added to the record, for the pass that
// writes the document's character maps and link annotations. Without one,
// each visible link range is drawn as anchored text, which the PDF writer
// turns into a link annotation over exactly those glyphs. Colour glyphs are
// drawn as pictures over their text on any PDF page.
// Lines that cannot reach the painter's device or clip are not drawn.

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <optional>
#include <span>
#include <vector>

namespace sm {

class SlideTextLayout;

// One underline or strikethrough bar: a whole-unit rectangle in container points.
struct TextBar {
    QRectF rect;
    QColor color;
};

// The bars of the text's visible underlined and struck runs, line by line;
// with an area, only of the lines that may reach it.
std::vector<TextBar> textBars(const SlideTextLayout& layout, const std::optional<QRectF>& area = std::nullopt);

void drawSlideText(QPainter& painter, const SlideTextLayout& layout);

// A text and where its container's top-left corner lies, in the painter's
// coordinates.
struct PlacedSlideText {
    const SlideTextLayout* layout = nullptr;
    QPointF origin;
};

// Draws the texts (the cells of a table row) on a PDF page as they would be
// drawn one by one, but with the glyphs that follow each other in one font
// and colour shown as one glyph run, recorded in the page's text record
// (when one is kept) with each glyph's characters: a row of many cells is
// one text object and one pen instead of a drawing state per cell. Returns
// false, having drawn nothing, on any other painter, and when a text needs
// more than plain glyphs (pictures, links, shadows, underlines or
// strikethroughs, colour glyphs, right-to-left or spelled-out runs); the
// caller then draws each text with drawSlideText.
bool drawPlainSlideTextsAtOnce(QPainter& painter, std::span<const PlacedSlideText> texts);

// The text's frames for debugging: the bounds in green, and over the first
// line its baseline (purple), x-height (yellow), cap height (red) and line
// fragment (blue).
void drawDebugTextFrames(QPainter& painter, const SlideTextLayout& layout, const QRectF& bounds);

} // namespace sm
