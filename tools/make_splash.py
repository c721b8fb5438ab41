#!/usr/bin/env python3
"""Writes the splash screen: two full-screen pictures (the studio's card and the "Pet Run" title
with the pet dashing down its track) and the template "Scene/Launch/LaunchPanel" that plays them
(standard library only, about 10 s). The pictures are drawn at half the reference resolution
(540 x 960) and marked 50 pixels per unit, so they show at 1080 x 1920."""
import math

from ui_templates import CREAM, INK, ORANGE, image, node, overlay_canvas, rect, stretch, write_json, write_sprite

W, H = 540, 960
STUDIO, TITLE = "Sprites/Splash/StudioCard", "Sprites/Splash/TitleArt"


def rgb(hex_color):
    h = hex_color.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


class Picture:
    """An RGB canvas that shapes are blended into with anti-aliased edges (coverage from the
    distance to the shape's edge, one pixel wide)."""

    def __init__(self, top, bottom=None):
        bottom = bottom or top
        self.px = []
        for y in range(H):
            k = y / (H - 1)
            c = [top[i] + (bottom[i] - top[i]) * k for i in range(3)]
            self.px.append([list(c) for _ in range(W)])

    def blend(self, x, y, color, a):
        if a <= 0 or not (0 <= x < W and 0 <= y < H):
            return
        p = self.px[y][x]
        for i in range(3):
            p[i] += (color[i] - p[i]) * a

    def shape(self, box, coverage, color, alpha=1.0):
        """Blends `color` where `coverage(x, y)` (pixel centres) is above 0, inside `box`."""
        x0, y0, x1, y1 = (int(math.floor(v)) for v in box)
        for y in range(max(0, y0 - 1), min(H, y1 + 2)):
            for x in range(max(0, x0 - 1), min(W, x1 + 2)):
                c = coverage(x + 0.5, y + 0.5)
                if c > 0:
                    self.blend(x, y, color, min(1.0, c) * alpha)

    def ellipse(self, cx, cy, rx, ry, color, alpha=1.0):
        def cov(x, y):
            dx, dy = (x - cx) / rx, (y - cy) / ry
            d = math.hypot(dx, dy)
            return (1.0 - d) * min(rx, ry) + 0.5
        self.shape((cx - rx, cy - ry, cx + rx, cy + ry), cov, color, alpha)

    def circle(self, cx, cy, r, color, alpha=1.0):
        self.ellipse(cx, cy, r, r, color, alpha)

    def stroke(self, points, r, color, alpha=1.0):
        """A polyline of round-capped segments `r` pixels thick on each side, drawn in one pass so
        overlapping joints do not darken."""
        segs = list(zip(points, points[1:])) or [(points[0], points[0])]

        def cov(x, y):
            best = 1e9
            for (ax, ay), (bx, by) in segs:
                vx, vy = bx - ax, by - ay
                ll = vx * vx + vy * vy
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / ll))
                best = min(best, math.hypot(x - ax - t * vx, y - ay - t * vy))
            return r - best + 0.5
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape((min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r), cov, color, alpha)

    def polygon(self, points, color, alpha=1.0):
        """A convex polygon, points in either winding."""
        n = len(points)
        area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
        sign = 1 if area > 0 else -1
        edges = []
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            length = math.hypot(bx - ax, by - ay)
            edges.append((ax, ay, (by - ay) / length * sign, -(bx - ax) / length * sign))

        def cov(x, y):
            return min(-((x - ax) * nx + (y - ay) * ny) for ax, ay, nx, ny in edges) + 0.5
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape((min(xs), min(ys), max(xs), max(ys)), cov, color, alpha)

    def rows(self):
        return [[tuple(max(0, min(255, int(c + 0.5))) for c in p) + (255,) for p in row] for row in self.px]


def arc(cx, cy, rx, ry, a0, a1, steps=14):
    """Points along an ellipse from angle a0 to a1 in degrees (0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Rounded capitals as strokes in a box one unit high (y down); each entry: width, strokes.
LETTERS = {
    "A": (0.8, [[(0, 1), (0.4, 0), (0.8, 1)], [(0.16, 0.62), (0.64, 0.62)]]),
    "E": (0.62, [[(0.62, 0), (0, 0), (0, 1), (0.62, 1)], [(0, 0.5), (0.5, 0.5)]]),
    "H": (0.7, [[(0, 0), (0, 1)], [(0.7, 0), (0.7, 1)], [(0, 0.5), (0.7, 0.5)]]),
    "N": (0.72, [[(0, 1), (0, 0), (0.72, 1), (0.72, 0)]]),
    "P": (0.62, [[(0, 1), (0, 0), (0.34, 0)] + arc(0.34, 0.27, 0.28, 0.27, -90, 90)[1:] + [(0, 0.54)]]),
    "R": (0.66, [[(0, 1), (0, 0), (0.34, 0)] + arc(0.34, 0.27, 0.28, 0.27, -90, 90)[1:] + [(0, 0.54)],
                 [(0.3, 0.54), (0.66, 1)]]),
    "T": (0.7, [[(0, 0), (0.7, 0)], [(0.35, 0), (0.35, 1)]]),
    "U": (0.7, [[(0, 0), (0, 0.62)] + arc(0.35, 0.62, 0.35, 0.38, 180, 0)[1:] + [(0.7, 0)]]),
    "W": (1.0, [[(0, 0), (0.22, 1), (0.5, 0.3), (0.78, 1), (1.0, 0)]]),
    "Y": (0.74, [[(0, 0), (0.37, 0.5), (0.74, 0)], [(0.37, 0.5), (0.37, 1)]]),
    " ": (0.4, []),
}


def word_strokes(word, x_mid, y_top, height, spacing=0.24):
    """The strokes of `word` centred on x_mid, letters `height` pixels high."""
    width = sum(LETTERS[ch][0] for ch in word) + spacing * (len(word) - 1)
    x = x_mid - width * height / 2
    out = []
    for ch in word:
        w, strokes = LETTERS[ch]
        out += [[(x + px * height, y_top + py * height) for px, py in s] for s in strokes]
        x += (w + spacing) * height
    return out


def draw_word(pic, word, x_mid, y_top, height, fill, thick, outline=None, outline_px=0, shadow=None):
    strokes = word_strokes(word, x_mid, y_top, height)
    if shadow:
        for s in strokes:
            pic.stroke([(x + 4, y + 7) for x, y in s], thick + outline_px, shadow, 0.35)
    if outline:
        for s in strokes:
            pic.stroke(s, thick + outline_px, outline)
    for s in strokes:
        pic.stroke(s, thick, fill)


def paw(pic, cx, cy, size, color):
    pic.ellipse(cx, cy + size * 0.28, size * 0.46, size * 0.38, color)
    for dx, dy, r in ((-0.52, -0.22, 0.17), (-0.2, -0.52, 0.18), (0.2, -0.52, 0.18), (0.52, -0.22, 0.17)):
        pic.ellipse(cx + dx * size, cy + dy * size, r * size, r * size * 1.2, color)


def studio_card():
    pic = Picture(rgb(CREAM), rgb("#FFE9CC"))
    # Soft confetti dots around the badge.
    for x, y, r, c in ((90, 250, 16, "#FFC58A"), (450, 220, 12, "#9FD8B8"), (80, 520, 10, "#A9C8F0"),
                       (470, 700, 18, "#FFC58A"), (130, 780, 9, "#9FD8B8"), (420, 330, 8, "#A9C8F0")):
        pic.circle(x, y, r, rgb(c), 0.8)
    pic.circle(W / 2, 400, 132, rgb("#E8822A"))
    pic.circle(W / 2, 396, 124, rgb(ORANGE))
    pic.circle(W / 2 - 40, 350, 46, (255, 255, 255), 0.18)
    paw(pic, W / 2, 410, 120, (255, 255, 255))
    draw_word(pic, "HAPPY PAW", W / 2, 596, 44, rgb(INK), 5.5)
    pic.stroke([(W / 2 - 70, 672), (W / 2 + 70, 672)], 3, rgb(ORANGE))
    return pic.rows()


def pet(pic, cx, cy, s):
    """The ginger hamster-cat mid-dash, facing the viewer, `s` pixels for its body radius."""
    fur, dark, belly, ink = rgb("#F59A3E"), rgb("#D9741F"), rgb("#FFE3BF"), rgb("#3B2A22")
    # Speed puffs and the curled tail behind it.
    for dx, dy, r in ((-1.55, 0.75, 0.22), (-1.85, 0.55, 0.15), (1.6, 0.8, 0.2), (1.9, 0.6, 0.13)):
        pic.circle(cx + dx * s, cy + dy * s, r * s, (255, 255, 255), 0.85)
    tail = arc(cx + 1.0 * s, cy + 0.15 * s, 0.38 * s, 0.42 * s, 200, -60, 18)
    pic.stroke(tail, 0.13 * s, dark)
    pic.stroke(tail, 0.09 * s, fur)
    # Feet, body, belly.
    pic.ellipse(cx - 0.45 * s, cy + 0.95 * s, 0.3 * s, 0.17 * s, dark)
    pic.ellipse(cx + 0.45 * s, cy + 0.95 * s, 0.3 * s, 0.17 * s, dark)
    pic.ellipse(cx, cy + 0.2 * s, 1.0 * s, 0.9 * s, dark)
    pic.ellipse(cx, cy + 0.17 * s, 0.95 * s, 0.86 * s, fur)
    pic.ellipse(cx, cy + 0.38 * s, 0.6 * s, 0.55 * s, belly)
    # Ears, head.
    hy = cy - 0.75 * s
    for side in (-1, 1):
        pic.polygon([(cx + side * 0.72 * s, hy - 0.2 * s), (cx + side * 0.62 * s, hy - 0.95 * s),
                     (cx + side * 0.2 * s, hy - 0.55 * s)], dark)
        pic.polygon([(cx + side * 0.64 * s, hy - 0.3 * s), (cx + side * 0.6 * s, hy - 0.78 * s),
                     (cx + side * 0.32 * s, hy - 0.52 * s)], rgb("#FFB7B0"))
    pic.ellipse(cx, hy, 0.86 * s, 0.7 * s, dark)
    pic.ellipse(cx, hy - 0.02 * s, 0.82 * s, 0.66 * s, fur)
    # Stripes on the forehead.
    for dx in (-0.18, 0.0, 0.18):
        pic.stroke([(cx + dx * s, hy - 0.62 * s), (cx + dx * 0.8 * s, hy - 0.42 * s)], 0.045 * s, dark)
    pic.ellipse(cx, hy + 0.3 * s, 0.42 * s, 0.28 * s, belly)
    # Big eyes with shines, nose, smile, blush.
    for side in (-1, 1):
        ex = cx + side * 0.36 * s
        pic.ellipse(ex, hy + 0.02 * s, 0.17 * s, 0.2 * s, ink)
        pic.circle(ex - 0.05 * s, hy - 0.06 * s, 0.065 * s, (255, 255, 255))
        pic.circle(ex + 0.06 * s, hy + 0.08 * s, 0.03 * s, (255, 255, 255))
        pic.ellipse(cx + side * 0.58 * s, hy + 0.25 * s, 0.12 * s, 0.07 * s, rgb("#FF8A8A"), 0.6)
    pic.ellipse(cx, hy + 0.2 * s, 0.07 * s, 0.05 * s, rgb("#E2566A"))
    pic.stroke(arc(cx - 0.08 * s, hy + 0.26 * s, 0.08 * s, 0.07 * s, 180, 0, 8), 0.022 * s, ink)
    pic.stroke(arc(cx + 0.08 * s, hy + 0.26 * s, 0.08 * s, 0.07 * s, 180, 0, 8), 0.022 * s, ink)
    # Paws swinging forward.
    pic.ellipse(cx - 0.82 * s, cy + 0.15 * s, 0.2 * s, 0.17 * s, dark)
    pic.ellipse(cx - 0.82 * s, cy + 0.13 * s, 0.17 * s, 0.14 * s, fur)
    pic.ellipse(cx + 0.82 * s, cy + 0.05 * s, 0.2 * s, 0.17 * s, dark)
    pic.ellipse(cx + 0.82 * s, cy + 0.03 * s, 0.17 * s, 0.14 * s, fur)


def title_art():
    pic = Picture(rgb("#6EC4FF"), rgb("#C9ECFF"))
    # Sun glow and clouds.
    pic.circle(430, 120, 70, rgb("#FFF2B0"), 0.9)
    pic.circle(430, 120, 52, rgb("#FFE066"))
    for cx, cy, k in ((110, 160, 1.0), (330, 250, 0.75)):
        for dx, dy, r in ((-40, 8, 30), (0, -8, 40), (42, 6, 30), (0, 14, 30)):
            pic.circle(cx + dx * k, cy + dy * k, r * k, (255, 255, 255), 0.95)
    # Hills and the track running into the distance.
    pic.ellipse(120, 700, 330, 150, rgb("#8ED66B"))
    pic.ellipse(460, 720, 320, 170, rgb("#74C95A"))
    pic.polygon([(0, 740), (W, 740), (W, H), (0, H)], rgb("#5DBB4C"))
    pic.polygon([(230, 600), (310, 600), (470, H), (70, H)], rgb("#FFD9A0"))
    pic.polygon([(238, 600), (302, 600), (450, H), (90, H)], rgb("#FFE7BF"))
    for t0, t1 in ((0.0, 0.07), (0.16, 0.26), (0.38, 0.52), (0.68, 0.9)):
        y0, y1 = 600 + t0 * (H - 600), 600 + t1 * (H - 600)
        w0, w1 = 2 + t0 * 9, 2 + t1 * 9
        pic.polygon([(W / 2 - w0, y0), (W / 2 + w0, y0), (W / 2 + w1, y1), (W / 2 - w1, y1)], (255, 255, 255), 0.9)
    # Food on the track: a red apple and a frosted doughnut.
    pic.circle(170, 860, 20, rgb("#E8453C"))
    pic.circle(164, 852, 6, (255, 255, 255), 0.5)
    pic.stroke([(172, 842), (176, 830)], 2.5, rgb("#6B4A2B"))
    pic.ellipse(380, 866, 26, 18, rgb("#D58A45"))
    pic.ellipse(380, 862, 22, 14, rgb("#FF8FB8"))
    pic.ellipse(380, 863, 8, 5, rgb("#FFE7BF"))
    for dx, dy, c in ((-12, -4, "#FFFFFF"), (10, -6, "#6EC4FF"), (4, 6, "#FFE066")):
        pic.stroke([(380 + dx, 862 + dy), (383 + dx, 860 + dy)], 1.6, rgb(c))
    # The title: white letters with an orange rim and a soft shadow.
    draw_word(pic, "PET", W / 2, 150, 110, (255, 255, 255), 13, rgb("#F07F1E"), 9, rgb("#1D4E7A"))
    draw_word(pic, "RUN", W / 2, 292, 110, (255, 255, 255), 13, rgb("#F07F1E"), 9, rgb("#1D4E7A"))
    pet(pic, W / 2, 640, 78)
    return pic.rows()


def launch_panel():
    """A full-screen overlay above every camera: a cream backdrop and the splash image."""
    splash = node("SplashImage", rect(), [image("#FFFFFF00", sprite=None, raycast=False)])
    panel = {"type": "SplashPanel", "splashImg": "SplashImage",
             "launchImages": [{"sprite": STUDIO, "showTime": 1.3}, {"sprite": TITLE, "showTime": 1.5}]}
    return {"roots": [node("LaunchPanel", stretch(), overlay_canvas(50) + [image(CREAM, sprite=None), panel],
                           [splash])]}


def write_picture(path, rows):
    write_sprite(path, rows)
    write_json(path + ".sprite.json", {"pixelsPerUnit": 50})


def main():
    write_picture(STUDIO, studio_card())
    write_picture(TITLE, title_art())
    write_json("Scene/Launch/LaunchPanel.prefab", launch_panel())


if __name__ == "__main__":
    main()
