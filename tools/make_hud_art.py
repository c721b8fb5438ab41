#!/usr/bin/env python3
"""Writes the battle HUD: its sprites (digits, steering pad ring and knob, gauge frame and fill,
fever flame, attack paw and ring, gear and list icons, label backing, hint finger, clock, boss
arrow) and the templates "Scene/Battle/UI/BattleUI/BattleUI" and ".../BattleUIArrow" (standard
library only). Every sprite is white with soft edges, so each image tints it."""
import math
import sys

from ui_templates import (BLUE_GREY, CREAM, GREEN, INK, ORANGE, PANEL, image, label, node, rect, stretch, text,
                          write_json, write_sprite)

ART = "Sprites/UI/BattleUI/"
HUD = "Scene/Battle/UI/BattleUI/"
RED = "#FF5A4E"
GOLD = "#FFD23F"


# ---- drawing: shapes as signed distances (negative inside), anti-aliased over one pixel --------

def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1.0)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * min(rx, ry)


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def stroke(points, width):
    """A polyline of `width` with round ends and joints."""
    pairs = list(zip(points, points[1:]))
    return lambda x, y: min(seg(x, y, *a, *b) for a, b in pairs) - width / 2


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def polygon(points):
    pairs = list(zip(points, points[1:] + points[:1]))

    def d(x, y):
        dist = min(seg(x, y, *a, *b) for a, b in pairs)
        inside = False
        for (ax, ay), (bx, by) in pairs:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -dist if inside else dist
    return d


def render(width, height, shape, shade=None, outline=0.0):
    """White (times `shade` (x, y) in 0..1) where the shape is, with an optional dark outline band
    of `outline` pixels around it."""
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            x, y = i + 0.5, j + 0.5
            d = shape(x, y)
            a = max(0.0, min(1.0, 0.5 - (d - outline)))
            core = max(0.0, min(1.0, 0.5 - d))
            v = shade(x, y) if shade else 1.0
            lum = v * core + 0.25 * (1.0 - core) if outline else v
            c = int(255 * max(0.0, min(1.0, lum)))
            row.append((c, c, c, int(255 * a)))
        rows.append(row)
    return rows


# ---- the digits: round strokes on a 5 x 8 grid ---------------------------------------------------

def arc(cx, cy, rx, ry, a0, a1, n=12):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy - ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


DIGITS = {
    0: [arc(2.5, 4, 1.9, 3.2, 0, 360, 24)],
    1: [[(1.4, 2.0), (2.8, 0.8), (2.8, 7.2)], [(1.4, 7.2), (4.0, 7.2)]],
    2: [arc(2.5, 2.6, 1.8, 1.8, 160, -30) + [(0.7, 7.2), (4.4, 7.2)]],
    3: [arc(2.4, 2.4, 1.7, 1.6, 150, -90), arc(2.4, 5.4, 1.9, 1.8, 90, -150)],
    4: [[(3.4, 7.2), (3.4, 0.8), (0.6, 5.2), (4.4, 5.2)]],
    5: [[(4.1, 0.8), (1.1, 0.8), (0.9, 3.6)] + arc(2.4, 5.0, 1.9, 2.0, 135, -150)],
    6: [arc(2.6, 5.2, 1.8, 2.0, 0, 360, 24), [(0.8, 5.0), (1.4, 2.6), (3.4, 0.8)]],
    7: [[(0.7, 0.8), (4.3, 0.8), (1.9, 7.2)]],
    8: [arc(2.5, 2.3, 1.5, 1.5, 0, 360, 20), arc(2.5, 5.5, 1.8, 1.7, 0, 360, 20)],
    9: [arc(2.4, 2.8, 1.8, 2.0, 0, 360, 24), [(4.2, 3.0), (3.6, 5.4), (1.6, 7.2)]],
}


def digit(n, w=64, h=96):
    s = w / 5.6
    # x 0.6..4.4 and y 0.8..7.2 of the grid land inside the picture with room for the outline
    strokes = [stroke([(x * s + 0.3 * s, 14 + (y - 0.8) * (h - 28) / 6.4) for x, y in line], 1.05 * s)
               for line in DIGITS[n]]
    return render(w, h, union(*strokes), outline=4.0)


# ---- the icons ---------------------------------------------------------------------------------

def knob(size=128):
    c = size / 2
    return render(size, size, circle(c, c, c - 2),
                  lambda x, y: 1.0 - 0.22 * min(1.0, math.hypot(x - c * 0.75, y - c * 0.7) / c))


def pad_ring(size=256):
    c = size / 2
    ring = cut(circle(c, c, c - 3), circle(c, c, c - 20))
    return render(size, size, union(ring, circle(c, c, c * 0.5)), lambda x, y: 1.0 if math.hypot(x - c, y - c) > c - 24 else 0.8)


def ring(size=256):
    c = size / 2
    return render(size, size, cut(circle(c, c, c - 3), circle(c, c, c - 18)))


def gauge_frame(size=64):
    return render(size, size, cut(box(32, 32, 30, 30, 26), box(32, 32, 22, 22, 18)))


def gauge_fill(size=64):
    return render(size, size, box(32, 32, 30, 30, 26), lambda x, y: 1.0 if y < 24 else 0.86)


def smooth_union(a, b, k=10.0):
    def d(x, y):
        da, db = a(x, y), b(x, y)
        h = max(0.0, min(1.0, 0.5 + 0.5 * (db - da) / k))
        return db + (da - db) * h - k * h * (1.0 - h)
    return d


def tongue(cx, base_y, tip_x, tip_y, r):
    """One tongue of a flame: a round base of radius r narrowing to a point."""
    return smooth_union(circle(cx, base_y, r), polygon([(cx - r * 0.9, base_y), (tip_x, tip_y), (cx + r * 0.9, base_y)]))


def flame(size=128):
    outer = smooth_union(tongue(64, 86, 66, 4, 34),
                         smooth_union(tongue(42, 96, 22, 36, 18), tongue(86, 96, 106, 40, 18)), 8.0)
    inner = tongue(64, 98, 62, 48, 17)
    return render(size, size, outer, lambda x, y: 1.0 if inner(x, y) < 0 else 0.8)


def paw(size=192):
    pad = ellipse(96, 124, 50, 42)
    toes = [ellipse(42, 74, 19, 24), ellipse(76, 46, 20, 26), ellipse(116, 46, 20, 26), ellipse(150, 74, 19, 24)]
    return render(size, size, union(pad, *toes))


def gear(size=128):
    c = size / 2

    def teeth(x, y):
        a = math.atan2(y - c, x - c)
        r = math.hypot(x - c, y - c)
        tooth = 0.5 + 0.5 * math.cos(8 * a)
        return r - (42 + 14 * min(1.0, max(0.0, (tooth - 0.3) * 2.5)))
    return render(size, size, cut(teeth, circle(c, c, 18)))


def list_icon(size=128):
    bars = [box(76, y, 34, 8, 8) for y in (34, 64, 94)]
    dots = [circle(24, y, 11) for y in (34, 64, 94)]
    return render(size, size, union(*bars, *dots))


def clock(size=96):
    c = size / 2
    face = cut(circle(c, c, 44), circle(c, c, 34))
    hands = stroke([(c, 22), (c, c), (c + 18, c + 10)], 8)
    return render(size, size, union(face, hands))


def label_back(w=256, h=104):
    body = box(w / 2, 42, w / 2 - 4, 38, 36)
    tail = polygon([(w / 2 - 18, 76), (w / 2 + 18, 76), (w / 2, 100)])
    return render(w, h, union(body, tail))


def finger(size=160):
    index = box(62, 52, 15, 44, 15)
    palm = box(86, 114, 40, 36, 24)
    knuckles = union(box(96, 80, 12, 18, 12), box(118, 86, 11, 16, 11))
    thumb = stroke([(46, 106), (32, 90)], 24)
    return render(size, size, union(index, palm, knuckles, thumb), lambda x, y: 1.0 if y > 20 else 0.9, outline=5.0)


def arrow(w=160, h=128):
    """Pointing left: the HUD turns it by the target's angle less 180 degrees."""
    head = polygon([(8, 64), (76, 8), (76, 40), (150, 40), (150, 88), (76, 88), (76, 120)])
    return render(w, h, head, outline=5.0)


# ---- the templates -----------------------------------------------------------------------------

def sprite_image(sprite, color, raycast=False):
    return image(color, sprite=ART + sprite, sliced=False, raycast=raycast)


def icon_button(name, anchor, pos, icon):
    return node(name, rect(anchor, pos=pos, size=(132, 132)), [image(CREAM), {"type": "Button"}],
                [node("Icon", rect(size=(84, 84)), [sprite_image(icon, INK)])])


def steering_pad():
    view = node("PadView", rect((0, 0), size=(300, 300)), [sprite_image("PadRing", "#FFFFFF66")],
                [node("Ball", rect(size=(132, 132)), [sprite_image("Knob", "#FFFFFFB0")])], active=False)
    area = node("TouchArea", stretch(), [image("#FFFFFF00", sprite=None), {"type": "JoyPadEvent", "joyPad": "JoyPad"}])
    pad = {"type": "JoyPad", "joinPadView": "JoyPad/PadView", "ball": "JoyPad/PadView/Ball", "initPos": [540, 420, 0]}
    # The lower 55 % of the screen; the pad's corner is its origin, so a finger's spot is its place.
    return node("JoyPad", rect((0, 0), (1, 0.55), pivot=(0, 0)), [pad], [area, view])


def start_area():
    hint = node("Hint", rect(pos=(0, -10), size=(620, 120)), [image("#5A4636B0", raycast=False)],
                [label("Text", "Drag to start", 58)])
    hand = node("Finger", rect(pos=(250, -100), size=(150, 150)), [sprite_image("Finger", "#FFFFFF")])
    return node("StartArea", rect((0, 0.56), (1, 0.78)), [image("#FFFFFF00", sprite=None), {"type": "StartButton"}],
                [hint, hand])


def top_bar():
    level = node("LevelBack", rect((0.5, 1), pos=(0, -110), size=(380, 112)), [image(ORANGE, raycast=False)],
                 [label("LevelText", "", 60)])
    return node("TopBar", stretch(), [], [icon_button("LevelListBtn", (0, 1), (110, -110), "List"), level,
                                          icon_button("SettingBtn", (1, 1), (-110, -110), "Gear")])


def fever_gauge():
    fill = node("FillArea", rect((0, 0), (1, 1), size=(-20, -20)), [],
                [node("Fill", stretch(), [image(ORANGE, sprite=ART + "GaugeFill", raycast=False)])])
    normal = node("Normal", stretch(), [], [
        node("Flame", rect((0, 0.5), pos=(-6, 4), size=(92, 92)), [sprite_image("Flame", "#FFB35C")])])
    fever = node("Fever", stretch(), [], [
        node("Glow", stretch(), [image("#FF5A4E", sprite=ART + "GaugeFrame", raycast=False)]),
        node("Flame", rect((0, 0.5), pos=(-10, 10), size=(120, 120)), [sprite_image("Flame", GOLD)]),
        node("Label", rect((1, 0.5), pos=(-80, 0), size=(200, 60)), [text("FEVER!", 44, "#FFFFFF")]),
    ], active=False)
    comps = [image("#5A4636A0", sprite=ART + "GaugeFill", raycast=False),
             {"type": "Slider", "fillRect": "FeverGauge/FillArea/Fill", "value": 0, "interactable": False},
             {"type": "FeverProgressUI", "progress": "FeverGauge", "normalGo": "FeverGauge/Normal",
              "feverGo": "FeverGauge/Fever"}]
    frame = node("Frame", stretch(), [image("#FFFFFF", sprite=ART + "GaugeFrame", raycast=False)])
    # The second row of the top bar, beside the time, clear of the track's middle.
    return node("FeverGauge", rect((0.5, 1), pos=(-100, -235), size=(600, 64)), comps, [fill, frame, normal, fever])


def time_display():
    digits = [f"{ART}Num_{n}" for n in range(10)]
    num = {"type": "SpriteNum", "numsSprite": digits, "decadeImg": "Time/Decade", "unitImg": "Time/Unit"}
    return node("Time", rect((0.5, 1), pos=(360, -235), size=(220, 96)), [image("#5A4636B0", raycast=False), num], [
        node("Clock", rect((0, 0.5), pos=(50, 0), size=(64, 64)), [sprite_image("Clock", "#FFFFFF")]),
        node("Decade", rect(pos=(20, 0), size=(48, 72)), [sprite_image("Num_0", "#FFFFFF")]),
        node("Unit", rect(pos=(68, 0), size=(48, 72)), [sprite_image("Num_0", "#FFFFFF")]),
    ])


def tips():
    return node("Tips", rect((0.5, 0), pos=(0, 150), size=(980, 124)),
                [image("#5A4636A8", raycast=False), {"type": "GameTipsCtrl", "tipsText": "Tips/Text"}],
                [label("Text", "", 40, "#FFFFFF", rect((0, 0), (1, 1), size=(-60, -16)))])


def attack_button():
    ring = node("Ring", rect(size=(384, 384)), [sprite_image("Ring", "#FFFFFFE0")])
    icon = node("Paw", rect(pos=(0, 10), size=(210, 210)), [sprite_image("Paw", "#FFFFFF")])
    caption = label("Text", "TAP!", 50, "#FFFFFF", rect(pos=(0, -125), size=(300, 70)))
    return node("AttackBtn", rect((0.5, 0), pos=(0, 340), size=(340, 340)),
                [sprite_image("Knob", RED, raycast=True), {"type": "BattleAttackBtn"}], [ring, icon, caption],
                active=False)


def widgets():
    weight = node("PlayerInfo", rect(size=(230, 94)),
                  [sprite_image("LabelBack", "#5A4636D0"), {"type": "PlayerInfo", "weightText": "WidgetInfos/PlayerInfo/Text"}],
                  [label("Text", "100 Kg", 42, "#FFFFFF", rect((0, 0), (1, 1), pos=(0, 8), size=(0, -20)))],
                  active=False)
    curve = [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}]
    number = node("NumInfo", rect(size=(260, 100)), [text("+1", 72, "#FFFFFF"),
                  {"type": "NumInfoUi", "numText": "WidgetInfos/NumInfo", "addColor": "#FFF36B", "minusColor": RED, "m_Curve": curve}],
                  active=False)
    ctrl = {"type": "MBattleUIWidgetInfoCtrl", "numInfoParent": "WidgetInfos/Nums", "numInfoUiPref": "WidgetInfos/NumInfo",
            "playerInfoParent": "WidgetInfos/Labels", "playerUiPref": "WidgetInfos/PlayerInfo"}
    return node("WidgetInfos", stretch(), [ctrl],
                [node("Labels", stretch()), node("Nums", stretch()), weight, number])


def battle_tips():
    toast = node("Toast", rect(size=(820, 130)), [image(CREAM, raycast=False), {"type": "ToastTips"}],
                 [label("Text", "", 46, INK, rect((0, 0), (1, 1), size=(-40, -10)))], active=False)
    return node("BattleTips", rect((0.5, 1), pos=(0, -520), size=(820, 130)),
                [{"type": "BattleTipsCtrl", "battleTipsPref": "BattleTips/Toast"}], [toast])


def battle_ui():
    hud = {"type": "MBattleMainUI", "m_BattleWidgetInfoController": "WidgetInfos", "levelText": "TopBar/LevelBack/LevelText",
           "battleObjs": ["FeverGauge"], "homeObjs": ["StartArea", "Tips"],
           "gameTimeText": "Time", "joyPad": "JoyPad", "m_TipsCtrl": "BattleTips", "tipsText": "Tips", "gameTips": "Tips",
           "battleAttackBtn": "AttackBtn", "startBtn": "StartArea", "feverProgressUI": "FeverGauge",
           "settingBtn": "TopBar/SettingBtn", "levelListBtn": "TopBar/LevelListBtn"}
    children = [steering_pad(), widgets(), start_area(), tips(), attack_button(), fever_gauge(), time_display(),
                top_bar(), battle_tips()]
    # Order 0: the screens the battle screen opens over the HUD (level list, settings, result) draw above it.
    return {"roots": [node("BattleUI", stretch(), [{"type": "Canvas", "sortingOrder": 0}, hud], children)]}


def battle_ui_arrow():
    arrow_node = node("BattleUIArrow", rect(size=(160, 128)),
                      [sprite_image("Arrow", ORANGE), {"type": "BattleUIArrow", "goText": "Text"}],
                      [label("Text", "BOSS", 34, "#FFFFFF", rect(pos=(30, 0), size=(140, 50)))])
    return {"roots": [arrow_node]}


def main():
    for n in range(10):
        write_sprite(f"{ART}Num_{n}", digit(n))
    write_sprite(ART + "Knob", knob())
    write_sprite(ART + "PadRing", pad_ring())
    write_sprite(ART + "Ring", ring())
    write_sprite(ART + "GaugeFrame", gauge_frame(), border=[30, 30, 30, 30])
    write_sprite(ART + "GaugeFill", gauge_fill(), border=[30, 30, 30, 30])
    write_sprite(ART + "Flame", flame())
    write_sprite(ART + "Paw", paw())
    write_sprite(ART + "Gear", gear())
    write_sprite(ART + "List", list_icon())
    write_sprite(ART + "Clock", clock())
    write_sprite(ART + "LabelBack", label_back())
    write_sprite(ART + "Finger", finger())
    write_sprite(ART + "Arrow", arrow())
    write_json(HUD + "BattleUI.prefab", battle_ui())
    write_json(HUD + "BattleUIArrow.prefab", battle_ui_arrow())


if __name__ == "__main__":
    sys.exit(main())
