#pragma once
// White space glyphs with an extent, for the TrueType font programs that a
// PDF embeds.
//
// A space glyph has no outline, so a reader of a PDF's text finds no box
// for it and passes over text that shows nothing but spaces (Qt writes the
// spaces between two runs of other faces, say Cyrillic words in a face that
// has only Latin, as such text); it then guesses word breaks from gaps,
// which in tightly set faces it misses. Given an outline that spans its
// cell (a line from the origin to the advance at the ascent: a contour of
// two points, enclosing nothing, so nothing is drawn), a space has the
// extent readers look for.

#include <QByteArray>

#include <set>

namespace sm {

// The font program with each of the glyphs (by index) that has no outline
// given one that spans its cell. The program unchanged when it is
// no TrueType font with glyph outlines or none of the glyphs needs one.
QByteArray withWhitespaceExtent(const QByteArray& font, const std::set<unsigned>& glyphs);

} // namespace sm
