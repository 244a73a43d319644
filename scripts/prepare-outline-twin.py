#!/usr/bin/env python3
"""Makes the outline twin of a colour font: the same glyphs, each a box.

Usage: prepare-outline-twin.py OUTPUT INPUT

A colour font (bitmap glyphs, as the emoji face has) has no glyph outlines.
Qt's PDF writer embeds outlines, so a colour glyph's text would have no
extent on the page, and readers of PDF text pass over text without extent.
The twin has the colour font's glyphs in the same order and with the same
advances, each drawn as a box from the descent to the ascent; a PDF page
draws a colour run's text with the twin (invisibly, under the glyphs'
pictures), so that the text is found where the pictures are.

The twin is named "<family> Outlines" and holds no character map: it is
never chosen for text, only handed the glyphs a shaped run of its colour
font already has. Written to a temporary file and renamed.
"""
import os
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable


def box(advance, descent, ascent):
    pen = TTGlyphPen(None)
    if advance > 0:
        pen.moveTo((0, descent))
        pen.lineTo((0, ascent))
        pen.lineTo((advance, ascent))
        pen.lineTo((advance, descent))
        pen.closePath()
    return pen.glyph()


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    output, source = argv[1], argv[2]
    font = TTFont(source)
    order = font.getGlyphOrder()
    ascent, descent = font["hhea"].ascent, font["hhea"].descent
    metrics = font["hmtx"].metrics
    for tag in ("CBDT", "CBLC", "sbix", "COLR", "CPAL", "SVG ", "GSUB", "GPOS", "morx", "vhea", "vmtx", "cmap"):
        if tag in font:
            del font[tag]
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {name: box(metrics[name][0] if name != ".notdef" else 0, descent, ascent) for name in order}
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    font["head"].indexToLocFormat = 1
    font["head"].glyphDataFormat = 0
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements", "maxComponentDepth"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType = 3.0
    family = font["name"].getDebugName(1) + " Outlines"
    name = font["name"]
    for record_id in (16, 17, 21, 22):
        name.removeNames(nameID=record_id)
    for record_id, value in ((1, family), (2, "Regular"), (4, family), (6, family.replace(" ", ""))):
        name.removeNames(nameID=record_id)
        name.setName(value, record_id, 3, 1, 0x409)
    partial = output + ".partial"
    font.save(partial)
    os.replace(partial, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
