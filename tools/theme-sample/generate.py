#!/usr/bin/env python3
"""Draws the picture of the theme sample deck: a soft evening landscape
(sky gradient, sun, three ranges of hills) as a PNG, for the slide that
shows how each theme sets a header over a full-bleed picture.

    tools/theme-sample/generate.py [OUTPUT_FILE]

The default file is Slidemill/resources/Assets/theme-sample/landscape.png.
The output is the same on every run (fixed seed, no dates or text chunks in
the file), so the committed picture can be regenerated and compared byte
for byte.
"""

import math
import os
import random
import struct
import sys
import zlib

WIDTH = 640
HEIGHT = 360
SEED = 20161


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(lerp(x, y, t) for x, y in zip(c1, c2))


def ridge(rng, base, amplitude, waves):
    """Heights of one range of hills across the width, as a sum of waves."""
    parts = [(rng.uniform(0.6, 1.0) / (i + 1), rng.uniform(1.0, 3.0) * (i + 1), rng.uniform(0, 2 * math.pi))
             for i in range(waves)]
    heights = []
    for x in range(WIDTH):
        u = x / WIDTH
        h = sum(a * math.sin(2 * math.pi * f * u + p) for a, f, p in parts)
        heights.append(base - amplitude * h)
    return heights


def draw():
    rng = random.Random(SEED)
    sky_top = (38, 52, 102)
    sky_bottom = (246, 170, 110)
    sun = (255, 226, 160)
    sun_x, sun_y, sun_r = WIDTH * 0.68, HEIGHT * 0.52, HEIGHT * 0.11
    ranges = [
        (ridge(rng, HEIGHT * 0.62, HEIGHT * 0.06, 4), (150, 96, 120)),
        (ridge(rng, HEIGHT * 0.74, HEIGHT * 0.07, 4), (92, 62, 96)),
        (ridge(rng, HEIGHT * 0.86, HEIGHT * 0.05, 5), (44, 34, 60)),
    ]
    rows = []
    for y in range(HEIGHT):
        row = bytearray([0])  # filter type 0 for every row
        t = y / (HEIGHT - 1)
        sky = mix(sky_top, sky_bottom, t ** 1.4)
        for x in range(WIDTH):
            colour = sky
            d = math.hypot(x - sun_x, y - sun_y)
            if d < sun_r:
                colour = sun
            elif d < sun_r * 3:
                glow = (1 - (d - sun_r) / (sun_r * 2)) ** 2 * 0.45
                colour = mix(colour, sun, glow)
            for heights, hill in ranges:
                if y >= heights[x]:
                    depth = min(1.0, (y - heights[x]) / (HEIGHT * 0.3))
                    colour = mix(hill, (20, 16, 30), depth * 0.35)
            row.extend(int(round(max(0, min(255, c)))) for c in colour)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixels):
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "Slidemill", "resources", "Assets", "theme-sample", "landscape.png")
    target = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else default)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as out:
        out.write(png(draw()))


if __name__ == "__main__":
    main()
