#!/usr/bin/env python3
"""Writes Assets/Resources/Sprites/Paw.png: a paw print on a transparent background, drawn from
circles (standard library only, so it runs anywhere)."""
import sys
from pathlib import Path

from pngfile import png

SIZE = 128
PADS = [(64, 50, 30), (30, 86, 13), (52, 102, 13), (76, 102, 13), (98, 86, 13)]  # x, y, radius
COLOR = (255, 170, 60)


def pixel(x, y):
    for cx, cy, r in PADS:
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d <= r + 1:
            alpha = max(0.0, min(1.0, r + 1 - d))  # one pixel of soft edge
            return COLOR + (int(255 * alpha),)
    return (0, 0, 0, 0)


def main():
    root = Path(__file__).resolve().parent.parent
    out = root / "Assets/Resources/Sprites/Paw.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    rows = [[pixel(x, SIZE - 1 - y) for x in range(SIZE)] for y in range(SIZE)]  # first row is the top
    out.write_bytes(png(SIZE, SIZE, rows))
    print(out)


if __name__ == "__main__":
    sys.exit(main())
