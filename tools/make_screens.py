#!/usr/bin/env python3
"""Writes the result panel, the level list and the settings panel: their templates and the
pictures they use (stars, switch parts, icons, level tiles, confetti). Standard library only."""
import math
import sys

from ui_templates import (BLUE_GREY, CREAM, GREEN, INK, ORANGE, PANEL, image, label, node, rect, stretch, text,
                          write_json, write_sprite)

SPRITES = "Sprites/UI/Screens/"
GOLD, GOLD_EDGE, DARK_STAR, DARK_EDGE = (255, 201, 40), (226, 140, 20), (214, 204, 190), (184, 170, 152)
WHITE = (255, 255, 255)
FX_LAYER = 1  # "TransparentFX": drawn over the panels by the UI effects camera
SAMPLES = 4  # per axis, for smooth edges


# ---- pictures ---------------------------------------------------------------------------------

def paint(size, shade):
    """Rows of RGBA pixels; `shade(x, y)` gives (r, g, b, a) or None at a point in [0, size)^2.
    Each pixel averages SAMPLES x SAMPLES points, so edges come out smooth."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc, alpha = [0.0, 0.0, 0.0], 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c:
                        a = c[3] / 255 if len(c) > 3 else 1.0
                        alpha += a
                        for i in range(3):
                            acc[i] += c[i] * a
            n = SAMPLES * SAMPLES
            row.append((0, 0, 0, 0) if alpha == 0 else
                       tuple(int(acc[i] / alpha) for i in range(3)) + (int(255 * alpha / n),))
        rows.append(row)
    return rows


def star_points(cx, cy, outer, inner):
    """The ten corners of a five-pointed star pointing up."""
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / 5
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def inside(pts, x, y):
    hit = False
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def star(size, fill, edge):
    pts = star_points(size / 2, size * 0.54, size * 0.48, size * 0.21)
    rim = size * 0.055

    def shade(x, y):
        if not inside(pts, x, y):
            return None
        d = min(segment_distance(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]))
        if d < rim:
            return edge
        # A light gloss on the upper half.
        gloss = max(0.0, min(1.0, (size / 2 - y) / (size / 2))) * 0.35
        return tuple(int(fill[i] + (255 - fill[i]) * gloss) for i in range(3))
    return paint(size, shade)


def circle(size, fill, ring=None, ring_width=0.0):
    c = size / 2

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        if d > c - 1:
            return None
        if ring and d > c - 1 - size * ring_width:
            return ring
        return fill
    return paint(size, shade)


def pill(width, height):
    """A white capsule, for the switch track (nine-sliced by its round ends)."""
    r = height / 2
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            cx = min(max(px + 0.5, r), width - r)
            d = math.hypot(px + 0.5 - cx, py + 0.5 - r)
            row.append((255, 255, 255, int(255 * max(0.0, min(1.0, r - d)))))
        rows.append(row)
    return rows


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def strokes(size, lines, width, color=WHITE):
    """White line drawings on transparent: each line a list of points in [0, 1]^2."""
    def shade(x, y):
        u, v = x / size, y / size
        for pts in lines:
            for (ax, ay), (bx, by) in zip(pts, pts[1:]):
                if segment_distance(u, v, ax, ay, bx, by) < width / 2:
                    return color
        return None
    return paint(size, shade)


def handle(size, on):
    """The switch knob: white with a green check when on, plain with a grey bar when off."""
    knob = circle(size, WHITE, (226, 220, 210), 0.05)
    mark = strokes(size, [[(0.3, 0.52), (0.45, 0.66), (0.72, 0.36)]] if on else [[(0.34, 0.5), (0.66, 0.5)]],
                   0.1, (61, 196, 126) if on else (170, 180, 196))
    return [[m if m[3] else k for k, m in zip(krow, mrow)] for krow, mrow in zip(knob, mark)]


def music_icon(size):
    def shade(x, y):
        u, v = x / size, y / size
        if math.hypot((u - 0.32) / 1.2, v - 0.74) < 0.12 or math.hypot((u - 0.72) / 1.2, v - 0.66) < 0.12:
            return WHITE
        if 0.4 <= u <= 0.47 and 0.2 <= v <= 0.74 or 0.8 <= u <= 0.87 and 0.14 <= v <= 0.66:
            return WHITE
        # The beam joining the two stems, slanting up to the right.
        top = 0.2 - (u - 0.4) * 0.14
        if 0.4 <= u <= 0.87 and top <= v <= top + 0.12:
            return WHITE
        return None
    return paint(size, shade)


def sound_icon(size):
    def shade(x, y):
        u, v = x / size, y / size
        if 0.14 <= u <= 0.3 and 0.38 <= v <= 0.62:
            return WHITE
        if 0.3 <= u <= 0.52 and abs(v - 0.5) <= 0.12 + (u - 0.3) * 1.2:
            return WHITE
        for r in (0.2, 0.33):
            d = math.hypot(u - 0.5, v - 0.5)
            if abs(d - r) < 0.035 and u > 0.58 and abs(v - 0.5) < (u - 0.5) * 1.1:
                return WHITE
        return None
    return paint(size, shade)


def globe_icon(size):
    def shade(x, y):
        u, v = x / size - 0.5, y / size - 0.5
        d = math.hypot(u, v)
        if abs(d - 0.38) < 0.04:
            return WHITE
        if d < 0.38 and (abs(v) < 0.025 or abs(u) < 0.025 or abs(math.hypot(u * 2.2, v) - 0.38) < 0.035
                         or abs(abs(v) - 0.19) < 0.025):
            return WHITE
        return None
    return paint(size, shade)


def lock_icon(size):
    def shade(x, y):
        u, v = x / size, y / size
        if 0.22 <= u <= 0.78 and 0.45 <= v <= 0.86:
            if math.hypot(u - 0.5, v - 0.6) < 0.06 or (0.47 <= u <= 0.53 and 0.6 <= v <= 0.74):
                return None
            return WHITE
        d = math.hypot(u - 0.5, v - 0.45)
        if v < 0.45 and abs(d - 0.2) < 0.05:
            return WHITE
        return None
    return paint(size, shade)


def coin_icon(size):
    c = size / 2

    def shade(x, y):
        d = math.hypot(x - c, y - c)
        if d > c - 1:
            return None
        if d > c * 0.78:
            return GOLD_EDGE
        if abs(x - c) < size * 0.07 and abs(y - c) < size * 0.24:
            return (255, 236, 150)
        return GOLD
    return paint(size, shade)


def confetti(size):
    """A soft-cornered paper strip; the particles tint it."""
    def shade(x, y):
        u, v = abs(x / size - 0.5), abs(y / size - 0.5)
        return WHITE if u < 0.42 and v < 0.2 else None
    return paint(size, shade)


def retry_arc():
    """Most of a circle, open at the top right, where the arrowhead goes."""
    return [(0.5 + 0.26 * math.sin(a), 0.55 - 0.26 * math.cos(a))
            for a in (math.radians(d) for d in range(30, 361, 15))]


def write_sprites():
    write_sprite(SPRITES + "StarOn", star(128, GOLD, GOLD_EDGE))
    write_sprite(SPRITES + "StarOff", star(128, DARK_STAR, DARK_EDGE))
    write_sprite(SPRITES + "SwitchTrack", pill(128, 64), border=[32, 32, 32, 32])
    write_sprite(SPRITES + "HandleOn", handle(96, True))
    write_sprite(SPRITES + "HandleOff", handle(96, False))
    write_sprite(SPRITES + "IconMusic", music_icon(96))
    write_sprite(SPRITES + "IconSound", sound_icon(96))
    write_sprite(SPRITES + "IconLanguage", globe_icon(96))
    write_sprite(SPRITES + "IconLock", lock_icon(96))
    write_sprite(SPRITES + "IconClose", strokes(96, [[(0.28, 0.28), (0.72, 0.72)], [(0.72, 0.28), (0.28, 0.72)]], 0.13))
    write_sprite(SPRITES + "IconRetry", strokes(96, [retry_arc(), [(0.4, 0.16), (0.54, 0.29), (0.4, 0.42)]], 0.12))
    write_sprite(SPRITES + "IconNext", strokes(96, [[(0.38, 0.22), (0.66, 0.5), (0.38, 0.78)]], 0.13))
    write_sprite(SPRITES + "IconBack", strokes(96, [[(0.62, 0.22), (0.34, 0.5), (0.62, 0.78)]], 0.13))
    write_sprite(SPRITES + "IconCoin", coin_icon(96))
    write_sprite(SPRITES + "Confetti", confetti(32))
    # Sprites/Default: unlit, blended and out of the fog of the level behind the screen.
    write_json("Materials/UI/Confetti.mat", {"shader": "Sprites/Default", "colors": {"_Color": [1, 1, 1, 1]},
                                             "textures": {"_MainTex": SPRITES + "Confetti"}})


# ---- template pieces --------------------------------------------------------------------------

def loc(key):
    return {"type": "LocalizationText", "key": key}


def title_text(name, key, value, size, color="#FFFFFF", transform=None, font=None):
    t = text(value, size, color)
    if font:
        t["font"] = font
    components = [t] + ([loc(key)] if key else [])
    return node(name, transform or stretch(), components)


def icon(name, sprite, pos, size, color="#FFFFFF"):
    return node(name, rect(pos=pos, size=(size, size)), [image(color, sprite=SPRITES + sprite, sliced=False, raycast=False)])


def ribbon(color, key, value):
    """The coloured title bar over the top edge of a card."""
    return node("Ribbon", rect((0.5, 1), pos=(0, -10), size=(640, 150)), [image(color)],
                [title_text("Title", key, value, 68)])


def card(width, height, children, pos=(0, 0)):
    return node("Card", rect(pos=pos, size=(width, height)), [image(CREAM)], children)


def icon_button(name, color, pos, size, sprite, key, caption):
    """A rounded button with an icon before its caption."""
    w, h = size
    return node(name, rect(pos=pos, size=size), [image(color), {"type": "Button"}, {"type": "ButtonSFX"}], [
        icon("Icon", sprite, (-w / 2 + h * 0.55, 0), h * 0.55),
        title_text("Text", key, caption, 54, transform=rect(pos=(h * 0.25, 0), size=(w - h, h))),
    ])


def particles(name, transform, burst, speed, size, lifetime, gravity, angle, radius, colors, play=True, seed=7):
    keys = [{"color": list(c) + [1], "time": i / max(1, len(colors) - 1)} for i, c in enumerate(colors)]
    return {"name": name, "layer": FX_LAYER, "transform": transform, "components": [
        {"type": "ParticleSystem", "looping": False, "playOnAwake": play, "duration": 1.0, "maxParticles": burst * 2,
         "rateOverTime": 0, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
         "gravityModifier": gravity, "bursts": [{"time": 0, "count": burst}],
         "shape": {"type": "Cone", "angle": angle, "radius": radius},
         "colorOverLifetime": {"colorKeys": keys, "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.7},
                                                                {"alpha": 0, "time": 1}]},
         "randomSeed": seed},
        {"type": "ParticleSystemRenderer", "materials": ["Materials/UI/Confetti"]}]}


def panel_root(name, panel, children):
    return {"roots": [node(name, stretch(), [panel], children)]}


# ---- the result panel -------------------------------------------------------------------------

def star_template():
    sparkle = particles("Sparkle", {"localPosition": [0, 0, -10]}, 16, 420, 22, 0.6, 40, 70, 10,
                        [(1, 0.95, 0.5), (1, 0.75, 0.2)], play=False, seed=11)
    return node("Star", rect(size=(200, 200)), [{"type": "Star", "starIcon": "Card/Stars/Star/On"}], [
        node("Off", stretch(), [image("#FFFFFF", sprite=SPRITES + "StarOff", sliced=False, raycast=False)]),
        node("On", stretch(), [image("#FFFFFF", sprite=SPRITES + "StarOn", sliced=False, raycast=False)], active=False),
        sparkle,
    ])


def result_panel():
    header_win = node("Win", stretch(), [], [ribbon(ORANGE, "result_win", "Level Complete!")])
    header_lose = node("Lose", stretch(), [], [
        ribbon(BLUE_GREY, "result_lose", "Level Failed"),
        title_text("Tip", "result_lose_tip", "Eat more on the way to outweigh the boss!", 46, INK,
                   rect(pos=(0, 200), size=(760, 140))),
    ])
    stars = node("Stars", rect(pos=(0, 220), size=(720, 220)),
                 [{"type": "GridLayout", "cellSize": [200, 200], "spacing": [36, 0], "columns": 3}], [star_template()])
    coins = node("CoinBox", rect(pos=(0, -40), size=(520, 130)), [image("#FFE9C7")], [
        icon("Icon", "IconCoin", (-180, 0), 90),
        title_text("Value", None, "0", 72, INK, rect(pos=(40, 0), size=(340, 120))),
    ])
    coins_caption = title_text("CoinsCaption", "result_coins", "Coins earned", 44, INK, rect(pos=(0, 65), size=(600, 70)))
    # One burst per paper colour: a particle system has one start colour.
    colours = [(1, 0.35, 0.5), (0.3, 0.7, 1), (1, 0.85, 0.2), (0.35, 0.85, 0.5)]
    fx = node("fx", {"type": "RectTransform", "anchoredPosition": [0, 960, -19]}, [], [
        particles(f"Paper{i}", {"localRotation": [90, 0, 0]}, 24, 900, 30, 2.4, 90, 55, 380, [c, c], seed=23 + i)
        for i, c in enumerate(colours)])
    fx["layer"] = FX_LAYER
    content = card(900, 1200, [
        header_lose, header_win,
        title_text("Level", None, "level1", 76, INK, rect(pos=(0, 420), size=(700, 110))),
        stars, coins_caption, coins,
        icon_button("Next", GREEN, (0, -250), (620, 150), "IconNext", "result_next", "Next Level"),
        icon_button("Again", ORANGE, (-160, -440), (290, 130), "IconRetry", "result_retry", "Retry"),
        icon_button("Back", BLUE_GREY, (160, -440), (290, 130), "IconBack", "back", "Back"),
    ], pos=(0, 40))
    panel = {"type": "MResultSceneUI", "showBackground": True, "backgroundAlpha": 0.55,
             "addScoreText": "Card/CoinBox/Value", "levelText": "Card/Level", "winGo": "Card/Win",
             "loseGo": "Card/Lose", "againBtn": "Card/Again", "nextBtn": "Card/Next", "starParent": "Card/Stars",
             "starPref": "Card/Stars/Star", "backBtn": "Card/Back", "fx": "Card/Win/fx"}
    header_win["children"].append(fx)
    return panel_root("ResultPanel", panel, [content])


# ---- the level list ---------------------------------------------------------------------------

def level_tile():
    base = "Card/Grid/Item/"
    slots = [node(f"S{i}", rect(size=(60, 60)), [image("#FFFFFF", sprite=SPRITES + "StarOff", sliced=False, raycast=False)],
                  [node("On", stretch(), [image("#FFFFFF", sprite=SPRITES + "StarOn", sliced=False, raycast=False)])])
             for i in range(1, 4)]
    active = node("Active", stretch(), [image(ORANGE)], [
        title_text("Level", None, "1", 104, "#FFFFFF", rect(pos=(0, 24), size=(220, 140))),
        node("Stars", rect(pos=(0, -72), size=(210, 64)),
             [{"type": "GridLayout", "cellSize": [60, 60], "spacing": [8, 0], "columns": 3}], slots),
    ])
    locked = node("Locked", stretch(), [image("#C9C2B8")], [icon("Icon", "IconLock", (0, 0), 110)], active=False)
    item = {"type": "MapListItem", "lvText": base + "Active/Level", "activeGo": base + "Active",
            "disactiveGo": base + "Locked", "stars": [base + f"Active/Stars/S{i}/On" for i in range(1, 4)]}
    return node("Item", rect(size=(240, 240)), [item, {"type": "Button"}, {"type": "ButtonSFX"}], [active, locked],
                active=False)


def map_list_panel():
    grid = node("Grid", rect(pos=(0, 40), size=(900, 1080)),
                [{"type": "GridLayout", "cellSize": [240, 240], "spacing": [40, 32], "columns": 3}], [level_tile()])
    content = card(960, 1540, [
        ribbon(ORANGE, "level_list_title", "Levels"), grid,
        icon_button("Back", BLUE_GREY, (0, -680), (420, 130), "IconBack", "back", "Back"),
    ])
    panel = {"type": "MapListPanel", "showBackground": True, "backgroundAlpha": 0.55, "itemParent": "Card/Grid",
             "MapListItemPref": "Card/Grid/Item", "goBackBtn": "Card/Back"}
    return panel_root("MapListPanel", panel, [content])


# ---- the settings panel -----------------------------------------------------------------------

def switch_row(name, y, sprite, key, caption):
    path = f"Card/{name}/Switch/"
    switch = node("Switch", rect(pos=(230, 0), size=(220, 100)), [
        image("#D5CCC0", sprite=SPRITES + "SwitchTrack"),
        {"type": "Toggle", "isOn": False, "graphic": path + "Fill"},
        {"type": "SettingPanelToggle", "handle": path + "Handle", "onPos": 60, "offPos": -60,
         "onSprite": SPRITES + "HandleOn", "offSprite": SPRITES + "HandleOff", "animTime": 0.2},
    ], [
        node("Fill", stretch(), [image(GREEN, sprite=SPRITES + "SwitchTrack", raycast=False)]),
        node("Handle", rect(pos=(-60, 0), size=(92, 92)),
             [image("#FFFFFF", sprite=SPRITES + "HandleOff", sliced=False, raycast=False)]),
    ])
    return node(name, rect(pos=(0, y), size=(760, 150)), [image("#FFE9C7")], [
        node("IconBack", rect(pos=(-300, 0), size=(104, 104)), [image(ORANGE)],
             [icon("Icon", sprite, (0, 0), 80)]),
        title_text("Label", key, caption, 56, INK, rect(pos=(-90, 0), size=(300, 110))),
        switch,
    ])


def language_toggle(name, x, lang_id, key, caption, font):
    """Each language's name in its own font."""
    path = f"Card/Language/Toggles/{name}/"
    return node(name, rect(pos=(x, 0), size=(220, 120)), [
        image(BLUE_GREY), {"type": "Toggle", "isOn": False, "graphic": path + "Selected"},
        {"type": "ListToggleItem", "id": lang_id, "titleText": path + "Label"},
    ], [
        node("Selected", stretch(), [image(ORANGE, raycast=False)]),
        title_text("Label", key, caption, 56, font=font),
    ])


def setting_panel():
    toggles = node("Toggles", rect(pos=(0, -60), size=(760, 130)), [
        {"type": "ToggleGroup"},
        {"type": "ListTogglesGroup", "m_Group": "Card/Language/Toggles",
         "toggleItems": ["Card/Language/Toggles/" + n for n in ("EN", "CN", "TC")]},
    ], [language_toggle("EN", -260, 1, "language_en", "EN", "Font/EN"),
        language_toggle("CN", 0, 0, "language_cn", "简体", "Font/CN"),
        language_toggle("TC", 260, 2, "language_tc", "繁體", "Font/TC")])
    language = node("Language", rect(pos=(0, -150), size=(760, 280)), [], [
        node("Header", rect(pos=(0, 70), size=(760, 100)), [], [
            node("IconBack", rect(pos=(-300, 0), size=(90, 90)), [image(ORANGE)], [icon("Icon", "IconLanguage", (0, 0), 70)]),
            title_text("Label", "setting_language", "Language", 56, INK, rect(pos=(-90, 0), size=(300, 100))),
        ]),
        toggles,
    ])
    close = node("Close", rect((1, 1), pos=(-50, -60), size=(120, 120)), [image("#E8675A"), {"type": "Button"},
                                                                   {"type": "ButtonSFX"}],
                 [icon("Icon", "IconClose", (0, 0), 80)])
    notice = title_text("Notice", "setting_panel_notice", "A new language takes effect after a restart.", 42, INK,
                        rect(pos=(0, -430), size=(760, 140)))
    content = card(900, 1160, [
        ribbon(ORANGE, "setting_title", "Settings"),
        switch_row("Music", 330, "IconMusic", "setting_music", "Music"),
        switch_row("Sound", 150, "IconSound", "setting_sound", "Sound"),
        language, notice, close,
    ])
    panel = {"type": "SettingPanel", "showBackground": True, "backgroundAlpha": 0.55, "settingNoticeText": "Card/Notice",
             "musicPanelToggle": "Card/Music/Switch", "soundPanelToggle": "Card/Sound/Switch",
             "languageTogglesGroup": "Card/Language/Toggles", "closeBtn": "Card/Close"}
    return panel_root("SettingPanel", panel, [content])


def demo_scene(screen):
    """One screen over a plain sky, opened with sample data by the app's ScreensDemo."""
    camera = {"name": "Background Camera", "transform": {"localPosition": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographic": True, "clearFlags": "SolidColor",
                              "backgroundColor": "#8FD3FF", "depth": -1}]}
    return {"roots": [camera, {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                      {"name": "ScreensDemo", "components": [{"type": "ScreensDemo", "screen": screen}]}]}


def main():
    write_sprites()
    for screen in ("win", "lose", "levels", "settings"):
        write_json(f"Scene/Showcase/Screens/{screen}.scene", demo_scene(screen))
    write_json("Scene/Result/UI/ResultPanel/ResultPanel.prefab", result_panel())
    write_json("Scene/Battle/UI/MapListPanel.prefab", map_list_panel())
    write_json("Scene/Home/UI/SettingPanel/SettingPanel.prefab", setting_panel())


if __name__ == "__main__":
    sys.exit(main())
