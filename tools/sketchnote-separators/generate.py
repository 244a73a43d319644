#!/usr/bin/env python3
"""Draws Sketchnote's header separators: three hand-drawn strokes per set,
written as small vector PDFs into the theme assets folder.

    tools/sketchnote-separators/generate.py [OUTPUT_FOLDER]

The default folder is Slidemill/resources/Assets/Theme assets. The output is
the same on every run (fixed seeds, no dates in the files), so the committed
PDFs can be regenerated and compared byte for byte.

Two sets: "sketchnote-separator-30" in a mid grey that reads on the dark and
on the white header backgrounds of most colour schemes, 30 points high;
"sketchnote-separator-50" in white for the light grey scheme, 50 points high.
Each set has drawing 0 (a sketchy double wave), 1 (a line with a curl in the
middle) and 2 (a row of scribbled dashes and dots).
"""

import math
import os
import random
import sys
import zlib

WIDTH = 300.0


def jitter(rng, amount):
    return rng.uniform(-amount, amount)


def smooth_path(points):
    """PDF path operators through the points, as Catmull-Rom curves."""
    ops = ["%.2f %.2f m" % points[0]]
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ops.append("%.2f %.2f %.2f %.2f %.2f %.2f c" % (c1 + c2 + p2))
    return ops


def stroke(points, width):
    return ["%.2f w" % width] + smooth_path(points) + ["S"]


def wave(rng, height):
    """Two slightly different passes of a wave, as a pen sketches it."""
    ops = []
    middle = height / 2
    amplitude = height * 0.18
    for pass_number in range(2):
        points = []
        steps = 24
        for i in range(steps + 1):
            x = 12 + (WIDTH - 24) * i / steps
            y = middle + amplitude * math.sin(i / steps * 4 * math.pi) + jitter(rng, height * 0.04)
            points.append((x + jitter(rng, 1.5), y + pass_number * height * 0.06))
        ops += stroke(points, 2.2 - pass_number * 0.8)
    return ops


def curl(rng, height):
    """A line that loops once in the middle."""
    middle = height / 2
    radius = height * 0.2
    centre = WIDTH / 2
    points = []
    for i in range(9):
        points.append((20 + (centre - 20) * i / 8, middle + jitter(rng, height * 0.05)))
    for i in range(1, 16):
        angle = -math.pi / 2 + i / 16 * 2 * math.pi
        points.append((centre + radius * 1.2 * math.cos(angle) + jitter(rng, 1),
                       middle + radius + radius * math.sin(angle) + jitter(rng, 1)))
    for i in range(9):
        points.append((centre + (WIDTH - 20 - centre) * i / 8, middle + jitter(rng, height * 0.05)))
    return stroke(points, 2.0)


def dashes(rng, height):
    """Short scribbled dashes with a dot between each pair."""
    ops = []
    middle = height / 2
    count = 7
    slot = (WIDTH - 24) / count
    for i in range(count):
        left = 12 + i * slot
        start = (left + jitter(rng, 2), middle + jitter(rng, height * 0.08))
        end = (left + slot * 0.62 + jitter(rng, 2), middle + jitter(rng, height * 0.08))
        bend = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2 + jitter(rng, height * 0.1))
        ops += stroke([start, bend, end], 2.4)
        if i < count - 1:
            dot_x = left + slot * 0.81 + jitter(rng, 1)
            dot_y = middle + jitter(rng, height * 0.05)
            ops += ["%.2f w" % 3.2, "%.2f %.2f m" % (dot_x, dot_y), "%.2f %.2f l" % (dot_x + 0.4, dot_y + 0.3), "S"]
    return ops


DRAWINGS = [wave, curl, dashes]
SETS = [
    # name, height in points, ink (grey level 0 black to 1 white), seed
    ("sketchnote-separator-30", 30.0, 0.6, 30),
    ("sketchnote-separator-50", 50.0, 1.0, 50),
]


def pdf(width, height, content):
    """A one-page PDF of the content stream, the page as large as the drawing."""
    stream = zlib.compress(content.encode("ascii"), 9)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.0f %.0f] /Contents 4 0 R /Resources << >> >>" % (width, height)).encode("ascii"),
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(stream) + stream + b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "Slidemill", "resources", "Assets", "Theme assets")
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default)
    os.makedirs(folder, exist_ok=True)
    for name, height, ink, seed in SETS:
        for index, draw in enumerate(DRAWINGS):
            rng = random.Random(seed * 10 + index)
            ops = ["1 J 1 j", "%.2f G" % ink] + draw(rng, height)
            path = os.path.join(folder, "%s-%d.pdf" % (name, index))
            with open(path, "wb") as f:
                f.write(pdf(WIDTH, height, "\n".join(ops) + "\n"))
            print(path)


if __name__ == "__main__":
    main()
