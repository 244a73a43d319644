#!/usr/bin/env python3
"""Makes one bundled font file: merges a face's subsets and names it for Qt.

Usage: prepare-bundled-font.py OUTPUT INPUT...

The inputs are the files of one face: either one font file, or the web font
subsets of one family, weight and style, each holding one script's
characters (latin, latin-ext, cyrillic, greek, ...). The first input's
names, metrics and tables lead; each later subset adds the characters the
merged face does not map yet.

The face is then given a family name of its own, "Slidemill " and the output
file's name without extension, with the style "Regular": Qt's font database
then holds exactly one face under that name, which no installed font (a
Type 1 copy of the same family, say) and no other bundled face can shadow.
Weight and slant stay the file's own. The font index, not this name, is what
the themes see.

Written to a temporary file and renamed, so an interrupted build never leaves
half a font behind.
"""
import logging
import os
import sys

from fontTools import merge
from fontTools.ttLib import TTFont


def rename(font, family):
    name = font["name"]
    for record_id in (16, 17, 21, 22):
        name.removeNames(nameID=record_id)
    postscript = family.replace(" ", "")
    for record_id, value in ((1, family), (2, "Regular"), (4, family), (6, postscript)):
        name.removeNames(nameID=record_id)
        name.setName(value, record_id, 3, 1, 0x409)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FamilyName = family
        top.FullName = family


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    output, inputs = argv[1], argv[2:]
    # Glyph names repeat across subsets (".notdef", "space"); the merger
    # renames them and says so, which is expected here.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    font = merge.Merger().merge(inputs) if len(inputs) > 1 else TTFont(inputs[0])
    font.flavor = None
    rename(font, "Slidemill " + os.path.splitext(os.path.basename(output))[0])
    partial = output + ".partial"
    font.save(partial)
    os.replace(partial, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
