#pragma once
// The characters each glyph of a laid-out text stands for.
//
// Qt's glyph runs carry glyphs and positions but not the characters they
// were shaped from. Asked of the line one character at a time, they give
// each character's glyphs; characters whose glyphs overlap form a cluster,
// and a glyph stands for the characters of its cluster. A ligature stands
// for all of its characters ("ffi"); a cluster of several
// glyphs (a letter and its accent drawn apart, a reordered Indic syllable)
// gives its characters to its glyphs one by one, the last glyph taking what
// is left, and then also states the run's characters in reading order,
// since the glyphs alone need not be in that order.

#include "rendering/text/SlideTextLayout.h"

#include <QGlyphRun>
#include <QString>

#include <vector>

namespace sm {

struct GlyphRunText {
    QGlyphRun run;
    // One entry per glyph of the run.
    std::vector<QString> glyphText;
    // The run's characters in reading order when some cluster has more than
    // one glyph; empty otherwise.
    QString actualText;
};

// The glyph runs of the range, which must lie within the line, each with
// what its glyphs stand for.
std::vector<GlyphRunText> glyphRunsWithText(const SlideTextLayout& layout, const SlideTextLayout::Line& line, TextRange range);

} // namespace sm
