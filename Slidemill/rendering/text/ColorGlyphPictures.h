#pragma once
// Colour glyphs (emoji) as pictures, for PDF pages.
//
// Qt's PDF writer embeds the outlines of the glyphs it draws; a colour font
// has pictures instead of outlines, so its glyphs would be invisible there,
// and text without extent is passed over by readers. On a PDF page such a
// run is drawn as invisible text in the font's outline twin (the same
// glyphs as boxes; the emoji face has one), for search and copy, and each
// glyph's picture is drawn over it. Screens and bitmaps draw colour glyphs
// themselves.

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

namespace sm {

// Whether the font draws its glyphs as pictures (bitmap or layered colour
// glyphs).
bool isColorFont(const QRawFont& font);

// The run's glyphs in the font's outline twin, at the same size and places;
// the run itself when the font has no twin.
QGlyphRun outlineTwinRun(const QGlyphRun& run);

// Draws each glyph of the run as a picture where the run would draw it,
// offset like drawGlyphRun's position. A glyph's picture is made once, at a
// size that stays sharp on any page, and shared by every place it is drawn.
void drawColorGlyphPictures(QPainter& painter, QPointF offset, const QGlyphRun& run);

} // namespace sm
