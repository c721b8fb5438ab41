#!/usr/bin/env python3
"""Writes the interface kit: white rounded sprites that images tint (panels, buttons, bar), the
loading cover picture, the templates of the notice dialog (its OK button swept by a light band),
the scaling tip and the three transition covers, and the demo scene that shows them (standard
library only)."""
import math
import sys

from ui_templates import (BLUE_GREY, CREAM, GREEN, INK, ORANGE, PANEL, button, image, label, node, overlay_canvas, rect,
                          rounded, stretch, text, write_json, write_sprite)


def cover(width, height):
    """A bright sky-to-peach gradient with soft light bubbles."""
    top, bottom = (110, 196, 255), (255, 196, 150)
    bubbles = [(30, 40, 18), (100, 70, 12), (60, 150, 22), (110, 200, 10), (20, 220, 14)]
    rows = []
    for y in range(height):
        k = y / (height - 1)
        base = [top[i] + (bottom[i] - top[i]) * k for i in range(3)]
        row = []
        for x in range(width):
            light = 0.0
            for bx, by, r in bubbles:
                d = math.hypot(x - bx, y - by)
                light = max(light, 0.35 * max(0.0, min(1.0, r - d)))
            row.append(tuple(int(c + (255 - c) * light) for c in base) + (255,))
        rows.append(row)
    return rows


def confirm_button():
    """The dialog's OK button, with a light band sweeping across it every few seconds."""
    ok = button("BtnRight", GREEN, (200, -270), "OK")
    ok["components"].append({"type": "UILightEffect", "angle": 60, "range": 0.15, "soft": 0.25, "period": 2,
                             "flashTime": 0.6})
    return ok


def notice_panel():
    widgets = node("Widgets", rect(size=(860, 760)), [image(CREAM)], [
        node("TitleBar", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 150)), [image(ORANGE)],
             [label("Title", "Notice", 64)]),
        label("Content", "", 52, INK, rect(pos=(0, 20), size=(760, 380))),
        button("BtnLeft", BLUE_GREY, (-200, -270), "Cancel"),
        confirm_button(),
    ])
    panel = {"type": "NoticePanel", "showBackground": True, "backgroundAlpha": 0.4, "showDefaultFadeIn": False,
             "titleText": "Widgets/TitleBar/Title", "contentText": "Widgets/Content",
             "btnLeftText": "Widgets/BtnLeft/Text", "btnRightText": "Widgets/BtnRight/Text",
             "leftBtnGo": "Widgets/BtnLeft", "rightBtnGo": "Widgets/BtnRight", "m_WidgetsParent": "Widgets"}
    return {"roots": [node("NoticePanel", stretch(), [{"type": "Canvas", "sortingOrder": 90}, panel], [widgets])]}


def scale_tips():
    return {"roots": [node("ScaleTips", rect(size=(760, 130)), [image("#3A3F58CC"), {"type": "ScaleTips"}],
                           [label("Text", "", 48)])]}


def black_cover():
    return {"roots": [node("BlackSceneLoadingAnim", stretch(),
                           overlay_canvas(100) + [{"type": "NormalSceneLoadingAnim", "trans": "Cover"}],
                           [node("Cover", stretch(), [image("#000000", sprite=None)], active=False)])]}


def loading_cover():
    bar = node("Slider", rect((0.5, 0), pos=(0, 360), size=(760, 56)),
               [image("#FFFFFF88"), {"type": "Slider", "fillRect": "Cover/Slider/FillArea/Fill", "value": 0.07},
                {"type": "SliderAnim", "loadingSlider": "Cover/Slider", "loadingProgressText": "Cover/Slider/Percent"}],
               [node("FillArea", stretch(), [], [node("Fill", stretch(), [image(ORANGE, raycast=False)])]),
                label("Percent", "", 40, "#FFFFFF", rect((0.5, 0), pos=(0, -50), size=(400, 60)))])
    cover_node = node("Cover", stretch(), [image("#FFFFFF", sprite="Sprites/UI/Cover", sliced=False)], [
        label("Title", "Pet Run", 150, "#FFFFFF", rect(pos=(0, 260), size=(1000, 240))),
        label("Loading", "Loading", 56, "#FFFFFF", rect((0.5, 0), pos=(0, 480), size=(600, 90))),
        bar,
    ], active=False)
    anim = {"type": "NormalSceneLoadingAnim", "trans": "Cover", "sliderAnim": "Cover/Slider",
            "inloadingText": "Cover/Loading", "loadingAnimTime": 0.6}
    return {"roots": [node("NormalSceneLoadingAnim", stretch(), overlay_canvas(100) + [anim], [cover_node])]}


def main_scene_change():
    return {"roots": [node("MainSceneUIChangeAnim", stretch(), overlay_canvas(100) + [{"type": "MainSceneUIChangeAnim"}],
                           [node("Fade", stretch(), [image(CREAM, sprite=None)])])]}


def demo_panel():
    coins = node("Coins", rect(pos=(0, 560), size=(700, 180)), [image(ORANGE)],
                 [node("Value", stretch(), [text("0", 110), {"type": "NumShow", "suffix": " coins"}])])
    bar = node("Progress", rect(pos=(0, -520), size=(760, 70)),
               [image("#FFFFFF"), {"type": "Slider", "fillRect": "Card/Progress/FillArea/Fill", "value": 0},
                {"type": "SliderAnim", "loadingSlider": "Card/Progress", "loadingProgressText": "Card/Progress/Percent"}],
               [node("FillArea", stretch(), [], [node("Fill", stretch(), [image(GREEN, raycast=False)])]),
                label("Percent", "", 44, INK, rect(pos=(0, -80), size=(400, 70)))])
    card = node("Card", rect(size=(960, 1700)), [image(CREAM)],
                [label("Header", "Interface kit", 80, INK, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(860, 120))),
                 coins, bar])
    return {"roots": [node("UIKitDemoPanel", stretch(), [{"type": "PanelCommon", "showBackground": True,
                                                              "backgroundAlpha": 0.25}], [card])]}


def demo_scene():
    camera = {"name": "Background Camera", "transform": {"localPosition": [0, 0, -10]},
              "components": [{"type": "Camera", "orthographic": True, "clearFlags": "SolidColor",
                              "backgroundColor": "#8FD3FF", "depth": -1}]}
    return {"roots": [camera, {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                      {"name": "UIKitDemo", "components": [{"type": "UIKitDemo"}]}]}


def main():
    write_sprite(PANEL, rounded(96, 40), border=[44, 44, 44, 44])
    write_sprite("Sprites/UI/Cover", cover(128, 256))
    write_json("Scene/Common/UI/NoticePanel.prefab", notice_panel())
    write_json("Scene/Common/UI/ScaleTips.prefab", scale_tips())
    write_json("Scene/Common/UI/BlackSceneLoadingAnimPath.prefab", black_cover())
    write_json("Scene/Common/UI/NormalSceneLoadingAnim/NormalSceneLoadingAnim.prefab", loading_cover())
    write_json("Scene/Common/UI/MainSceneUIChangeAnim.prefab", main_scene_change())
    write_json("Scene/Showcase/UIKitDemoPanel.prefab", demo_panel())
    write_json("Scene/Showcase/UIKitDemo.scene", demo_scene())


if __name__ == "__main__":
    sys.exit(main())
