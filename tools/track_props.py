"""The pieces of a level track as object templates: food, breakable blocks, spring plates, trip
cones, water pits, the finish line, the multiplier steps, and the effects (hit, eat, fever,
running dust, splash).
Each template carries its game component, its collider on the layer the game expects, and a
model of builtin shapes and a few generated meshes in bright plain colours."""
import math

import pet_meshes
from critters import cone_mesh
from gltf_writer import Mesh, smooth_normals
from scene_nodes import BLOCK, TRANSPARENT_FX, WIDGET, animator, hex_colour, lit, node

ROOT = "Scene/Battle"
MAT = "Materials/Battle/"
MESH = f"{ROOT}/Meshes/"
FX = f"{ROOT}/Effects/"

MATERIALS = {
    "BunTop": lit(hex_colour("#F2A33A")), "Patty": lit(hex_colour("#7A3B1E")), "Lettuce": lit(hex_colour("#6BD34A")),
    "Cheese": lit(hex_colour("#FFD23F")), "Tomato": lit(hex_colour("#F0463C")), "Sesame": lit((1, 0.97, 0.85)),
    "Sponge": lit(hex_colour("#FFE0A6")), "Cream": lit((1, 1, 0.97)), "PinkIcing": lit(hex_colour("#FF7BAC")),
    "Cherry": lit(hex_colour("#E0173D")), "Apple": lit(hex_colour("#FF3B30")), "Stem": lit(hex_colour("#6B4226")),
    "Leaf": lit(hex_colour("#3DBE4A")), "Dough": lit(hex_colour("#E8A85C")),
    "Sprinkle1": lit(hex_colour("#4FC3F7")), "Sprinkle2": lit(hex_colour("#FFEB3B")),
    "Shadow": {"shader": "Unlit/Transparent", "colors": {"_Color": [0.1, 0.15, 0.3, 0.25]}},
    "Wood": lit(hex_colour("#F4C26B")), "WoodDark": lit(hex_colour("#D99A45")),
    "Brick": lit(hex_colour("#FF8A4C")), "BrickDark": lit(hex_colour("#E56A35")),
    "Stone": lit(hex_colour("#A7B3C8")), "StoneDark": lit(hex_colour("#8592AA")),
    "Metal": lit(hex_colour("#B8C4D6")), "Coil": lit(hex_colour("#FFD23F")), "SpringTop": lit(hex_colour("#FF4F7B")),
    "Arrow": {"shader": "Unlit/Color", "colors": {"_Color": [1, 1, 1, 1]}},
    "ConeOrange": lit(hex_colour("#FF7A1A")), "White": lit((1, 1, 1)),
    "CheckerStrip": {"shader": "Unlit/Texture", "colors": {"_Color": [1, 1, 1, 1]},
                     "textures": {"_MainTex": f"{ROOT}/Textures/CheckerStrip"}},
    "CheckerBanner": {"shader": "Unlit/Texture", "colors": {"_Color": [1, 1, 1, 1]},
                      "textures": {"_MainTex": f"{ROOT}/Textures/CheckerBanner"}},
    "Post": lit(hex_colour("#FF4F7B")),
    "Water": lit(hex_colour("#39B8F5"), shadow=(0.1, 0.3, 0.6, 0.5)), "WaterDeep": lit(hex_colour("#1E7FD0")),
    "Foam": {"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 0.75]}},
    "PitRim": lit(hex_colour("#8A94A8")),
}

STEP_COLOURS = ["#FF5C8A", "#FF9F43", "#FFD93D", "#6BCB77", "#4D96FF", "#9B5DE5", "#F15BB5", "#00C2D1"]


def torus(major, minor, segments=24, sides=12):
    mesh = Mesh()
    for j in range(sides + 1):
        for i in range(segments + 1):
            u, v = 2 * math.pi * i / segments, 2 * math.pi * j / sides
            r = major + minor * math.cos(v)
            mesh.positions.append((r * math.cos(u), minor * math.sin(v), r * math.sin(u)))
            mesh.uvs.append((i / segments, j / sides))
    row = segments + 1
    for j in range(sides):
        for i in range(segments):
            a, b, c, d = j * row + i, j * row + i + 1, (j + 1) * row + i + 1, (j + 1) * row + i
            mesh.indices.extend((a, b, c, a, c, d))
    mesh.normals = smooth_normals(mesh.positions, mesh.indices)
    return mesh


def meshes():
    return {"Torus": torus(0.5, 0.22), "Ring": torus(0.5, 0.08, 20, 8), "Cone": cone_mesh(),
            "Dome": pet_meshes.surface(lambda u, v: _dome(u, v), 20, 8, "body")}


def _dome(u, v):
    """The upper half of a unit sphere standing on y = 0 (a bun top)."""
    x, y, z = pet_meshes._sphere(u, v * 0.5)
    return (0.5 * x, 0.5 * y, 0.5 * z)


def checker(cells_x, cells_y, cell=16):
    """A black-and-white checker of square cells, as RGBA rows."""
    rows = []
    for y in range(cells_y * cell):
        row = []
        for x in range(cells_x * cell):
            dark = (x // cell + y // cell) % 2
            row.append((40, 40, 52, 255) if dark else (255, 255, 255, 255))
        rows.append(row)
    return rows


# 5 x 7 glyphs for the step labels.
GLYPHS = {
    "x": ["00000", "10001", "11011", "01110", "01110", "11011", "10001"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


def label(text, colour, width=128, height=64):
    """White text with a dark outline on a coloured tile, as RGBA rows."""
    cell = 6
    text_w = len(text) * 6 * cell - cell
    x0, y0 = (width - text_w) // 2, (height - 7 * cell) // 2
    ink = [[False] * width for _ in range(height)]
    for k, ch in enumerate(text):
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(line):
                if bit == "1":
                    for yy in range(cell):
                        for xx in range(cell):
                            ink[y0 + gy * cell + yy][x0 + (k * 6 + gx) * cell + xx] = True
    base = tuple(int(c * 255) for c in hex_colour(colour))
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if ink[y][x]:
                row.append((255, 255, 255, 255))
            elif any(ink[yy][xx] for yy in range(max(0, y - 3), min(height, y + 4))
                     for xx in range(max(0, x - 3), min(width, x + 4))):
                row.append((50, 30, 70, 255))
            else:
                row.append((*base, 255))
        rows.append(row)
    return rows


def _shadow(radius):
    return node("Shadow", (0, 0.02, 0), scale=(radius, 0.004, radius), mesh="Cylinder", mat=MAT + "Shadow")


def _food_model(name, parts, radius):
    """The shape below a node that the food clip spins and bobs."""
    return node("Model", components=[animator(f"{ROOT}/Anim/Food")],
                children=[node("Spin", (0, 0.55, 0), children=parts), _shadow(radius)])


def burger():
    m = MAT
    return [
        node("Bottom", (0, -0.22, 0), scale=(0.72, 0.12, 0.72), mesh="Cylinder", mat=m + "BunTop"),
        node("Patty", (0, -0.11, 0), scale=(0.78, 0.09, 0.78), mesh="Cylinder", mat=m + "Patty"),
        node("Cheese", (0, -0.03, 0), rot=(0, 45, 0), scale=(0.7, 0.03, 0.7), mesh="Cube", mat=m + "Cheese"),
        node("Lettuce", (0, 0.01, 0), scale=(0.84, 0.04, 0.84), mesh="Cylinder", mat=m + "Lettuce"),
        node("Tomato", (0, 0.05, 0), scale=(0.7, 0.04, 0.7), mesh="Cylinder", mat=m + "Tomato"),
        node("Top", (0, 0.07, 0), scale=(0.76, 0.62, 0.76), mesh=MESH + "Dome", mat=m + "BunTop", children=[
            node(f"Seed{i}", (0.25 * math.cos(i * 1.3), 0.36 - 0.04 * (i % 2), 0.25 * math.sin(i * 1.3)),
                 rot=(0, i * 40, 0), scale=(0.07, 0.035, 0.04), mesh="Sphere", mat=m + "Sesame") for i in range(5)]),
    ]


def cake():
    m = MAT
    return [
        node("Layer1", (0, -0.2, 0), scale=(0.8, 0.14, 0.8), mesh="Cylinder", mat=m + "Sponge"),
        node("Cream1", (0, -0.05, 0), scale=(0.82, 0.03, 0.82), mesh="Cylinder", mat=m + "Cream"),
        node("Layer2", (0, 0.08, 0), scale=(0.8, 0.12, 0.8), mesh="Cylinder", mat=m + "Sponge"),
        node("Icing", (0, 0.22, 0), scale=(0.84, 0.04, 0.84), mesh="Cylinder", mat=m + "PinkIcing"),
        node("Cherry", (0, 0.36, 0), scale=(0.2, 0.2, 0.2), mesh="Sphere", mat=m + "Cherry"),
        *[node(f"Dollop{i}", (0.3 * math.cos(i * math.pi / 3), 0.28, 0.3 * math.sin(i * math.pi / 3)),
               scale=(0.12, 0.1, 0.12), mesh="Sphere", mat=m + "Cream") for i in range(6)],
    ]


def apple():
    m = MAT
    return [
        node("Fruit", (0, 0, 0), scale=(0.62, 0.56, 0.62), mesh="Sphere", mat=m + "Apple"),
        node("Stem", (0, 0.32, 0), rot=(0, 0, 12), scale=(0.04, 0.1, 0.04), mesh="Cylinder", mat=m + "Stem"),
        node("Leaf", (0.1, 0.38, 0), rot=(0, 0, -35), scale=(0.2, 0.05, 0.12), mesh="Sphere", mat=m + "Leaf"),
        node("Shine", (-0.16, 0.14, 0.2), scale=(0.1, 0.12, 0.06), mesh="Sphere", mat=m + "Cream"),
    ]


def donut():
    m = MAT
    return [
        node("Dough", (0, 0, 0), rot=(70, 0, 0), scale=(0.62, 0.62, 0.62), mesh=MESH + "Torus", mat=m + "Dough",
             children=[
                 node("Icing", (0, 0.07, 0), scale=(1.0, 0.75, 1.0), mesh=MESH + "Torus", mat=m + "PinkIcing"),
                 *[node(f"Sprinkle{i}", (0.5 * math.cos(i * 0.9), 0.26, 0.5 * math.sin(i * 0.9)), rot=(0, i * 50, 0),
                        scale=(0.12, 0.04, 0.04), mesh="Cube", mat=m + ("Sprinkle1" if i % 2 else "Sprinkle2"))
                   for i in range(7)]]),
    ]


FOODS = {  # name: (parts, value: fat gained, shadow radius)
    "Apple": (apple, 0.1, 0.55), "Donut": (donut, 0.15, 0.6), "Burger": (burger, 0.2, 0.7), "Cake": (cake, 0.3, 0.75),
}


def food(name):
    parts, value, radius = FOODS[name]
    return node(name, components=[
        {"type": "ItemEntity", "blockCol": ".", "itemBody": ".", "value": value, "pickItemFXPref": FX + "EatFX"},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.2, 1.0], "center": [0, 0.6, 0]},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False}],
        children=[_food_model(name, parts(), radius)])


BLOCKS = {  # tier: (light, dark material)
    "Wood": ("Wood", "WoodDark"), "Brick": ("Brick", "BrickDark"), "Stone": ("Stone", "StoneDark"),
}


def block(tier, weight):
    """A wall of bricks across one lane; each brick is a piece that flies off when the wall breaks."""
    light, dark = BLOCKS[tier]
    pieces = []
    cols, rows, w, h, d = 3, 3, 0.54, 0.42, 0.7  # narrower than a lane, so the pet passes beside it
    for r in range(rows):
        for c in range(cols):
            x = (c - (cols - 1) / 2) * w + (w / 4 if r % 2 else 0) - (w / 8)
            pieces.append(node(f"Piece{r * cols + c}", (x, h / 2 + r * h, 0), scale=(w * 0.96, h * 0.94, d),
                               mesh="Cube", mat=MAT + (light if (r + c) % 2 == 0 else dark), layer=TRANSPARENT_FX,
                               components=[{"type": "RigidBody", "isKinematic": True, "mass": 0.5},
                                           {"type": "BoxCollider", "size": [1, 1, 1]}]))
    return node(f"Block_{tier}", layer=BLOCK, components=[
        {"type": "BlockEntity", "weight": weight},
        {"type": "BoxCollider", "isTrigger": True, "size": [cols * w + 0.1, rows * h, d + 0.4],
         "center": [0, rows * h / 2, 0]}], children=pieces)


def spring():
    m = MAT
    coil = [node(f"Coil{i}", (0, 0.08 + 0.08 * i, 0), scale=(0.9, 0.9, 0.9), mesh=MESH + "Ring", mat=m + "Coil")
            for i in range(3)]
    top = node("Top", (0, 0.3, 0), children=[
        node("Plate", scale=(1.3, 0.06, 1.3), mesh="Cylinder", mat=m + "SpringTop"),
        node("Arrow", (0, 0.07, 0.05), rot=(0, 45, 0), scale=(0.4, 0.02, 0.4), mesh="Cube", mat=m + "Arrow"),
        node("ArrowCut", (0, 0.075, -0.14), rot=(0, 45, 0), scale=(0.36, 0.02, 0.36), mesh="Cube", mat=m + "SpringTop")])
    return node("SpringPlate", components=[
        {"type": "SpringPlateEntity", "power": 25},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 0.6, 1.4], "center": [0, 0.3, 0]}],
        children=[node("Model", components=[animator(f"{ROOT}/Anim/Spring")], children=[
            node("Base", (0, 0.03, 0), scale=(1.4, 0.03, 1.4), mesh="Cylinder", mat=m + "Metal"), *coil, top])])


def trip():
    """A light traffic cone the pet kicks over: every knock costs fever."""
    m = MAT
    return node("TripCone", components=[
        {"type": "TripEntity", "value": -0.1},
        {"type": "RigidBody", "mass": 0.6},
        {"type": "BoxCollider", "size": [0.55, 0.8, 0.55], "center": [0, 0.4, 0]}], children=[
        node("Base", (0, 0.03, 0), scale=(0.6, 0.06, 0.6), mesh="Cube", mat=m + "ConeOrange"),
        node("Cone", (0, 0.05, 0), scale=(0.5, 0.8, 0.5), mesh=MESH + "Cone", mat=m + "ConeOrange"),
        node("Stripe", (0, 0.38, 0), scale=(0.3, 0.06, 0.3), mesh="Cylinder", mat=m + "White")])


def water_pit(width, length):
    """A pool sunk into one lane: the pet that runs into it splashes in and is lost. Its trigger
    sits a little inside the rim, so brushing the edge is forgiven."""
    m = MAT
    rim = 0.15
    return node("WaterPit", components=[
        {"type": "ResultTrigger", "win": False},
        {"type": "WaterEffectControl", "water_effect": FX + "SplashFX"},
        {"type": "BoxCollider", "isTrigger": True, "size": [width - 0.4, 1.0, length - 0.4], "center": [0, 0.5, 0]}],
        children=[
            node("Rim", (0, 0.06, 0), scale=(width + 2 * rim, 0.04, length + 2 * rim), mesh="Cube", mat=m + "PitRim"),
            node("Deep", (0, 0.075, 0), scale=(width, 0.02, length), mesh="Cube", mat=m + "WaterDeep"),
            node("Water", (0, 0.085, 0), scale=(width * 0.8, 0.01, length * 0.8), mesh="Cube", mat=m + "Water"),
            *[node(f"Ripple{i}", (x, 0.095, z), scale=(s, 0.02, s), mesh=MESH + "Ring", mat=m + "Foam")
              for i, (x, z, s) in enumerate(((-0.3, -0.4, 0.5), (0.35, 0.45, 0.35)))]])


def finish_line(width):
    m = MAT
    return node("FinishLine", components=[
        {"type": "ResultTrigger", "win": True},
        {"type": "BoxCollider", "isTrigger": True, "size": [width, 3, 0.6], "center": [0, 1.5, 0]}], children=[
        node("Strip", (0, 0.03, 0), scale=(width, 0.02, 1.2), mesh="Cube", mat=m + "CheckerStrip"),
        node("PostL", (-width / 2 - 0.3, 1.6, 0), scale=(0.3, 1.6, 0.3), mesh="Cylinder", mat=m + "Post"),
        node("PostR", (width / 2 + 0.3, 1.6, 0), scale=(0.3, 1.6, 0.3), mesh="Cylinder", mat=m + "Post"),
        node("Banner", (0, 3.1, 0), scale=(width + 0.9, 0.6, 0.12), mesh="Cube", mat=m + "CheckerBanner")])


def step(multi, width, depth, height):
    colour = STEP_COLOURS[(multi - 1) % len(STEP_COLOURS)]
    return node(f"Step_x{multi}", layer=WIDGET, components=[
        {"type": "WinStepTrigger", "multi": multi, "hitFX": "Confetti"},
        {"type": "BoxCollider", "isTrigger": True, "size": [width, 1, depth], "center": [0, height + 0.5, 0]}],
        children=[
            node("Slab", (0, height / 2, 0), scale=(width, height, depth), mesh="Cube", mat=MAT + f"Step{multi}"),
            node("Label", (0, height + 0.011, 0), rot=(90, 0, 0), scale=(3.2, 1.6, 1), mesh="Quad",
                 mat=MAT + f"StepLabel{multi}"),
            confetti("Confetti", active=False)])


def step_materials(count):
    out = {}
    for multi in range(1, count + 1):
        out[f"Step{multi}"] = lit(hex_colour(STEP_COLOURS[(multi - 1) % len(STEP_COLOURS)]))
        out[f"StepLabel{multi}"] = {"shader": "Unlit/Texture", "colors": {"_Color": [1, 1, 1, 1]},
                                    "textures": {"_MainTex": f"{ROOT}/Textures/Step_x{multi}"}}
    return out


# --- effects: engine particle systems ---------------------------------------------------------

def particles(name, pos=(0, 0, 0), active=None, material=None, **settings):
    ps = {"type": "ParticleSystem", "looping": False, "duration": 1.0, "maxParticles": 200, "rateOverTime": 0}
    ps.update(settings)
    renderer = {"type": "ParticleSystemRenderer"}
    if material:
        renderer["materials"] = [material]
    return node(name, pos, components=[ps, renderer], active=active)


def _fade(colours):
    return {"colorKeys": [{"color": list(c), "time": t} for t, c in colours],
            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.6}, {"alpha": 0, "time": 1}]}


SHRINK = [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}]
GROW = [{"time": 0, "value": 0.5}, {"time": 1, "value": 1.6}]


def hit_fx():
    return node("HitFX", children=[
        particles("Stars", startLifetime=0.45, startSpeed=6, startSize=0.45, startColor=[1, 0.95, 0.4, 1],
                  gravityModifier=0.6, bursts=[{"time": 0, "count": 18}], shape={"type": "Sphere", "radius": 0.2},
                  sizeOverLifetime=SHRINK, colorOverLifetime=_fade([(0, (1, 1, 0.8, 1)), (1, (1, 0.5, 0.2, 1))]),
                  material=MAT + "Additive", randomSeed=11),
        particles("Flash", startLifetime=0.2, startSpeed=0, startSize=1.8, startColor=[1, 1, 1, 0.9],
                  bursts=[{"time": 0, "count": 1}], sizeOverLifetime=GROW, material=MAT + "Additive", randomSeed=12)])


def eat_fx():
    return node("EatFX", children=[
        particles("Sparkles", startLifetime=0.6, startSpeed=3.5, startSize=0.3, startColor=[0.55, 1, 0.45, 1],
                  gravityModifier=-0.2, bursts=[{"time": 0, "count": 14}], shape={"type": "Cone", "angle": 40, "radius": 0.3},
                  sizeOverLifetime=SHRINK, colorOverLifetime=_fade([(0, (1, 1, 0.6, 1)), (1, (0.4, 1, 0.6, 1))]),
                  material=MAT + "Additive", randomSeed=21),
        particles("Hearts", startLifetime=0.8, startSpeed=2, startSize=0.35, startColor=[1, 0.45, 0.7, 1],
                  bursts=[{"time": 0, "count": 5}], shape={"type": "Cone", "angle": 20, "radius": 0.2},
                  sizeOverLifetime=SHRINK, randomSeed=22)])


def fever_fx():
    """Looping flames round the pet while fever lasts."""
    return particles("FeverFX", (0, 0.5, 0), active=False, looping=True, duration=1.0, rateOverTime=40,
                     startLifetime=0.5, startSpeed=2.2, startSize=0.7, startColor=[1, 0.55, 0.15, 0.9],
                     gravityModifier=-0.5, shape={"type": "Sphere", "radius": 0.6}, sizeOverLifetime=SHRINK,
                     colorOverLifetime=_fade([(0, (1, 0.9, 0.3, 1)), (1, (1, 0.2, 0.3, 1))]),
                     simulationSpace="World", material=MAT + "Additive", randomSeed=31)


def smoke_fx():
    """Dust puffs at the pet's feet while it runs."""
    return particles("SmokeFX", (0, 0.1, -0.3), active=False, looping=True, duration=1.0, rateOverTime=14,
                     startLifetime=0.6, startSpeed=0.8, startSize=0.45, startColor=[1, 1, 1, 0.7],
                     gravityModifier=-0.1, shape={"type": "Cone", "angle": 35, "radius": 0.2},
                     sizeOverLifetime=GROW, colorOverLifetime=_fade([(0, (1, 1, 1, 1)), (1, (0.9, 0.85, 0.8, 1))]),
                     simulationSpace="World", randomSeed=41)


def splash_fx():
    """Droplets thrown up where the pet goes into the water or comes out of it."""
    return node("SplashFX", children=[
        particles("Drops", startLifetime=0.7, startSpeed=4.5, startSize=0.22, startColor=[0.75, 0.92, 1, 1],
                  gravityModifier=1.2, bursts=[{"time": 0, "count": 24}], shape={"type": "Cone", "angle": 35, "radius": 0.4},
                  sizeOverLifetime=SHRINK, randomSeed=61),
        particles("Foam", startLifetime=0.5, startSpeed=0.6, startSize=1.2, startColor=[1, 1, 1, 0.8],
                  bursts=[{"time": 0, "count": 3}], sizeOverLifetime=GROW, randomSeed=62)])


def confetti(name="Confetti", active=None):
    return particles(name, (0, 1, 0), active=active, startLifetime=1.4, startSpeed=7, startSize=0.22,
                     startColor=[1, 0.4, 0.6, 1], gravityModifier=1.0, bursts=[{"time": 0, "count": 40}],
                     shape={"type": "Cone", "angle": 30, "radius": 0.5},
                     colorOverLifetime={"colorKeys": [{"color": [1, 0.3, 0.5, 1], "time": 0},
                                                      {"color": [0.3, 0.7, 1, 1], "time": 0.5},
                                                      {"color": [1, 0.9, 0.2, 1], "time": 1}],
                                        "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
                     randomSeed=51)


EFFECT_MATERIALS = {
    "Additive": {"shader": "Particles/Additive", "colors": {"_Color": [1, 1, 1, 1]}},
}


def food_clip():
    """Spins the food about its upright axis and bobs it gently."""
    keys = [{"time": t, "value": [0, 360 * t / 2.0, 0]} for t in (0, 1.0, 2.0)]
    return {"name": "FoodSpin", "length": 2.0, "loop": True, "curves": [
        {"path": "Spin", "property": "localEulerAngles", "keys": [dict(k, inTangent=[0, 180, 0], outTangent=[0, 180, 0])
                                                                  for k in keys]},
        {"path": "Spin", "property": "localPosition", "keys": [
            {"time": 0, "value": [0, 0.5, 0]}, {"time": 1.0, "value": [0, 0.68, 0]}, {"time": 2.0, "value": [0, 0.5, 0]}]}]}


def spring_clips():
    rest = {"name": "SpringRest", "length": 1.0, "loop": True, "curves": [
        {"path": "Top", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0.3, 0]},
                                                               {"time": 1.0, "value": [0, 0.3, 0]}]}]}
    bounce = {"name": "SpringBounce", "length": 0.6, "loop": False, "curves": [
        {"path": "Top", "property": "localPosition", "keys": [
            {"time": 0, "value": [0, 0.3, 0]}, {"time": 0.06, "value": [0, 0.12, 0]}, {"time": 0.18, "value": [0, 0.75, 0]},
            {"time": 0.36, "value": [0, 0.22, 0]}, {"time": 0.6, "value": [0, 0.3, 0]}]}]
        + [{"path": f"Coil{i}", "property": "localPosition", "keys": [
            {"time": 0, "value": [0, 0.08 + 0.08 * i, 0]}, {"time": 0.06, "value": [0, 0.06 + 0.02 * i, 0]},
            {"time": 0.18, "value": [0, 0.1 + 0.2 * i, 0]}, {"time": 0.6, "value": [0, 0.08 + 0.08 * i, 0]}]}
           for i in range(3)]}
    return [rest, bounce]


def controllers():
    food = {"parameters": [], "layers": [{"name": "Base Layer", "defaultState": "Spin", "states": [
        {"name": "Spin", "clip": f"{ROOT}/Anim/FoodSpin", "transitions": []}], "anyState": []}]}
    spring = {"parameters": [{"name": "Spring", "type": "Trigger"}], "layers": [{
        "name": "Base Layer", "defaultState": "Rest", "states": [
            {"name": "Rest", "clip": f"{ROOT}/Anim/SpringRest", "transitions": []},
            {"name": "Bounce", "clip": f"{ROOT}/Anim/SpringBounce",
             "transitions": [{"to": "Rest", "duration": 0.05, "hasExitTime": True, "exitTime": 1.0, "conditions": []}]}],
        "anyState": [{"to": "Bounce", "duration": 0.02, "conditions": [{"parameter": "Spring", "mode": "If"}]}]}]}
    return {"Food": food, "Spring": spring}
