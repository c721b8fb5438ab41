#!/usr/bin/env python3
"""Writes the desktop icons dist/icons/petrun-{64,128,256,512}.png: the pet of the title picture
(make_splash.pet) mid-dash on a rounded sky-blue tile. Drawn once at 512 px and shrunk by averaging
whole blocks of pixels, so every size is the same picture (standard library only, a few seconds)."""
import math
import os

import make_splash
from make_splash import Picture, rgb
from pngfile import png

SIZE = 512
RADIUS = 96  # the tile's corner
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist", "icons")


def tile_alpha(x, y):
    """Coverage of the rounded tile at pixel centre (x, y), one pixel of soft edge."""
    cx = min(max(x, RADIUS), SIZE - RADIUS)
    cy = min(max(y, RADIUS), SIZE - RADIUS)
    d = math.hypot(x - cx, y - cy) - RADIUS
    return min(1.0, max(0.0, 0.5 - d))


def icon_rows():
    pic = Picture(rgb("#6EC4FF"), rgb("#C9ECFF"))  # the title's sky, over the full splash canvas
    # The pet is drawn where it fits a 512 px square in the top-left of the canvas.
    s, cx, cy = 118, SIZE / 2, SIZE / 2 + 60
    pic.ellipse(cx, cy + 1.1 * s, 1.45 * s, 0.28 * s, rgb("#5DBB4C"))  # a patch of the grass it runs on
    make_splash.pet(pic, cx, cy, s)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r, g, b = (int(round(min(255, max(0, c)))) for c in pic.px[y][x])
            row.append((r, g, b, int(round(255 * tile_alpha(x + 0.5, y + 0.5)))))
        rows.append(row)
    return rows


def shrink(rows, k):
    """Averages k x k blocks (colours weighted by their alpha, so the edge does not darken)."""
    n = len(rows) // k
    out = []
    for by in range(n):
        row = []
        for bx in range(n):
            acc = [0.0, 0.0, 0.0]
            alpha = 0.0
            for y in range(by * k, by * k + k):
                for x in range(bx * k, bx * k + k):
                    r, g, b, a = rows[y][x]
                    alpha += a
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
            rgb_ = tuple(int(round(c / alpha)) if alpha else 0 for c in acc)
            row.append(rgb_ + (int(round(alpha / (k * k))),))
        out.append(row)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    big = icon_rows()
    for size in (512, 256, 128, 64):
        rows = big if size == SIZE else shrink(big, SIZE // size)
        with open(os.path.join(OUT, "petrun-%d.png" % size), "wb") as f:
            f.write(png(size, size, rows))


if __name__ == "__main__":
    main()
