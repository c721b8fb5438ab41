"""The pieces every interface generator builds from: the palette, the template nodes (rect
transforms, images, texts, buttons, canvases) and the writers of sprites and templates. One
module, so the screens share one look."""
import json
import math
from pathlib import Path

from pngfile import png

ROOT = Path(__file__).resolve().parent.parent / "Assets/Resources"


def rounded(size, radius):
    """White, with a one-pixel soft edge, transparent outside the rounded corners."""
    def alpha(x, y):
        cx = min(max(x + 0.5, radius), size - radius)
        cy = min(max(y + 0.5, radius), size - radius)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        return max(0.0, min(1.0, radius - d + 0.5))
    return [[(255, 255, 255, int(255 * alpha(x, y))) for x in range(size)] for y in range(size)]


def write_sprite(path, rows, border=None):
    out = ROOT / (path + ".png")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png(len(rows[0]), len(rows), rows))
    if border:
        (ROOT / (path + ".sprite.json")).write_text(json.dumps({"border": border}) + "\n")
    print(out)


def write_json(path, data):
    out = ROOT / path
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n")
    print(out)


PANEL = "Sprites/UI/RoundRect"
CREAM, ORANGE, GREEN, BLUE_GREY, INK = "#FFF8EC", "#FF9F43", "#3DC47E", "#9FB3CC", "#5A4636"
FONT = "Font/CN"  # its glyphs cover the Latin letters too


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": [pos[0], pos[1], 0], "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "transform": transform, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(color, sprite=PANEL, sliced=True, raycast=True):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        if sliced:
            c["imageType"] = "Sliced"
    return c


def text(value, size, color="#FFFFFF"):
    return {"type": "Text", "text": value, "font": FONT, "fontSize": size, "alignment": 4, "color": color,
            "raycastTarget": False}


def label(name, value, size, color="#FFFFFF", transform=None):
    return node(name, transform or stretch(), [text(value, size, color)])


def button(name, color, pos, caption):
    return node(name, rect(pos=pos, size=(340, 130)), [image(color), {"type": "Button"}],
                [label("Text", caption, 52)])


def overlay_canvas(order):
    return [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]},
            {"type": "GraphicRaycaster"}]
