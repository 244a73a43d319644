#!/usr/bin/env python3
"""Draws the pictures of the example presentations.

The pictures in Slidemill/resources/example/*/ are ours: this script makes
them from nothing but arithmetic, so they can be made again at any time:

    python3 scripts/generate-example-pictures.py

It needs only Python's standard library (PNG is zlib-compressed rows).
"""

import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "Slidemill" / "resources" / "example" / "Working With Images"


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            r, g, b = pixel(x, y)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def hills(x, y, w=640, h=360):
    """A dusk sky over three rows of hills, with a low sun."""
    sky = mix((36, 52, 110), (250, 170, 110), y / h)
    sun = math.hypot(x - 0.7 * w, y - 0.55 * h)
    if sun < 38:
        sky = (255, 226, 160)
    elif sun < 60:
        sky = mix((255, 226, 160), sky, (sun - 38) / 22)
    colours = [(70, 60, 110), (45, 45, 85), (25, 28, 55)]
    for i, colour in enumerate(colours):
        ridge = h * (0.62 + 0.1 * i) + 18 * math.sin(x / (55 + 20 * i) + i * 1.7) + 9 * math.sin(x / 23.0 + i)
        if y > ridge:
            return colour
    return sky


def waves(x, y, w=640, h=360):
    """Blue bands of water under a pale sky."""
    if y < h * 0.35:
        return mix((225, 238, 246), (170, 205, 230), y / (h * 0.35))
    t = (y - h * 0.35) / (h * 0.65)
    band = 0.5 + 0.5 * math.sin(x / 17.0 + 6 * math.sin(y / 29.0) + y / 7.0)
    return mix(mix((40, 120, 170), (10, 45, 90), t), (200, 230, 245), 0.25 * band * (1 - t))


def tiles(x, y, w=640, h=360):
    """A grid of warm tiles, each a little different."""
    size = 40
    cx, cy = x // size, y // size
    seed = (cx * 73856093) ^ (cy * 19349663)
    hue = (seed % 97) / 97.0
    base = mix((230, 120, 70), (245, 200, 90), hue)
    if x % size < 2 or y % size < 2:
        return (250, 246, 238)
    shade = 0.85 + 0.15 * ((x % size) + (y % size)) / (2 * size)
    return tuple(c * shade for c in base)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "hills.png", 640, 360, hills)
    write_png(OUT / "waves.png", 640, 360, waves)
    write_png(OUT / "tiles.png", 480, 360, lambda x, y: tiles(x, y, 480, 360))


if __name__ == "__main__":
    main()
