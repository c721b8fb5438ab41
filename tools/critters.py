"""The pet's opponents as role models (enemies and the boss): chubby critters built like the pet
(pet_meshes' surfaces, pet_anim's clips), each with a body whose blend shapes "Fat" and "Fatter"
show its weight, angry brows, plain colour materials, walk-left/walk-right, attack, hurt, die and
win clips, and an animator controller driven by the game's "State" values and triggers.

A critter faces +z in its own frame; the level turns it round to face the pet."""
import math

import pet_meshes
from gltf_writer import Mesh, smooth_normals
from pet_anim import ROLE_PARAMETERS, Clip, POS, ROT, SCALE, to, when
from pet_rig import part, rest

PAW = "Roles/01/Meshes/Paw"
EAR = "Roles/01/Meshes/Ear"


class Look:
    """Colours and shape of one critter."""

    def __init__(self, role, name, fur, belly, mark, body, extras):
        self.role, self.name = role, name
        self.fur, self.belly, self.mark = fur, belly, mark
        self.body = body  # (slim, fat, fatter) keyword sets for pet_meshes.body_shape
        self.extras = extras  # which head pieces it wears: "round_ears", "pointy_ears", "snout", "tusks", "horns", "crown"


def _body_args(width, height, depth, sag, belly):
    return dict(width=width, height=height, depth=depth, sag=sag, belly=belly)


def _shapes(width, height, depth):
    """Slim, fat and fatter bodies. A heavy enemy drives "Fatter" far past 100 (its weight less
    200), so that shape only adds a little per 100 kg; its size comes from its scale."""
    slim = _body_args(width, height, depth, 0.1, 0.05)
    fat = _body_args(width + 0.08, height + 0.02, depth + 0.08, 0.18, 0.1)
    fatter = _body_args(width + 0.095, height + 0.025, depth + 0.095, 0.19, 0.11)
    return slim, fat, fatter


LOOKS = [
    Look(2, "Bully", (0.55, 0.42, 0.86), (0.86, 0.8, 1.0), (0.3, 0.2, 0.5), _shapes(0.44, 0.42, 0.4), ("round_ears",)),
    Look(3, "Boar", (0.78, 0.45, 0.3), (0.98, 0.8, 0.62), (0.45, 0.22, 0.15), _shapes(0.42, 0.4, 0.44),
         ("pointy_ears", "snout", "tusks")),
    Look(4, "BullKing", (0.86, 0.2, 0.2), (1.0, 0.86, 0.7), (0.4, 0.08, 0.1), _shapes(0.5, 0.46, 0.46),
         ("round_ears", "snout", "horns", "crown")),
]


def materials(look):
    def lit(colour, shadow=(0.3, 0.2, 0.4, 0.5)):
        return {"shader": "Standard", "colors": {"_Color": [*colour, 1], "_ShadowColor": list(shadow)}}
    return {
        "Fur": lit(look.fur, (*[c * 0.5 for c in look.mark], 0.55)),
        "Belly": lit(look.belly),
        "Mark": lit(look.mark),
        "EyeWhite": {"shader": "Unlit/Color", "colors": {"_Color": [1, 1, 1, 1]}},
        "Pupil": lit((0.1, 0.06, 0.1)),
        "Horn": lit((1.0, 0.95, 0.82)),
        "Gold": lit((1.0, 0.8, 0.15), (0.6, 0.35, 0.1, 0.5)),
        "Nose": lit((1.0, 0.55, 0.6), (0.6, 0.2, 0.4, 0.5)),
    }


def body_mesh(look):
    slim, fat, fatter = look.body
    mesh = pet_meshes.surface(pet_meshes.body_shape(**slim), 28, 20, "body")
    pet_meshes.morph(mesh, "Fat", pet_meshes.body_shape(**fat), 28, 20)
    pet_meshes.morph(mesh, "Fatter", pet_meshes.body_shape(**fatter), 28, 20)
    return mesh


def head_mesh(width):
    def shape(u, v):
        x, y, z = pet_meshes._sphere(u, v)
        jowl = 1.0 + 0.12 * math.exp(-((y + 0.4) / 0.3) ** 2)
        return (width * x * jowl, 0.32 * y * (0.9 if y < 0 else 1.0), 0.34 * z)
    return pet_meshes.surface(shape, 24, 16, "head")


def cone_mesh():
    """A horn: a cone along +y from a round base at the origin, bent forward near its tip."""
    def shape(u, v):
        t = 1.0 - v
        phi = 2.0 * math.pi * u
        r = 0.5 * (1.0 - t) ** 0.9
        return (r * math.cos(phi), t, r * math.sin(phi) + 0.25 * t * t)
    mesh = Mesh()
    rings, segments = 8, 12
    for j in range(rings + 1):
        for i in range(segments + 1):
            mesh.positions.append(shape(i / segments, j / rings))
            mesh.uvs.append((i / segments, j / rings))
    row = segments + 1
    for j in range(rings):
        for i in range(segments):
            a, b, c, d = j * row + i, j * row + i + 1, (j + 1) * row + i + 1, (j + 1) * row + i
            mesh.indices.extend((a, c, b))
            mesh.indices.extend((a, d, c))
    mesh.normals = smooth_normals(mesh.positions, mesh.indices)
    return mesh


def meshes(look):
    out = {"Body": body_mesh(look), "Head": head_mesh(0.4 if look.role != 4 else 0.46)}
    if "horns" in look.extras:
        out["Horn"] = cone_mesh()
    return out


def _eye(side, look):
    sign = -1 if side == "L" else 1
    return part("Eye" + side, (0.14 * sign, 0.04, 0.28), (0, 16 * sign, 0), (0.13, 0.14, 0.07),
                ("mesh", "Builtin/Sphere", "EyeWhite"), [
                    part("Pupil", (-0.12 * sign, -0.1, 0.42), (0, 0, 0), (0.55, 0.6, 0.4),
                         ("mesh", "Builtin/Sphere", "Pupil")),
                ])


def _brow(side):
    """Angry brows slanting down towards the nose."""
    sign = -1 if side == "L" else 1
    return part("Brow" + side, (0.14 * sign, 0.14, 0.31), (0, 16 * sign, 22 * sign), (0.17, 0.045, 0.04),
                ("mesh", "Builtin/Cube", "Mark"))


def _head_extras(look):
    out = []
    if "round_ears" in look.extras:
        for side, sign in (("L", -1), ("R", 1)):
            out.append(part("Ear" + side, (0.3 * sign, 0.22, -0.02), (0, 0, 0), (0.16, 0.16, 0.08),
                            ("mesh", "Builtin/Sphere", "Fur"), [
                                part("EarInner" + side, (0, 0, 0.35), (0, 0, 0), (0.6, 0.6, 0.4),
                                     ("mesh", "Builtin/Sphere", "Belly"))]))
    if "pointy_ears" in look.extras:
        for side, sign in (("L", -1), ("R", 1)):
            out.append(part("Ear" + side, (0.25 * sign, 0.22, 0.0), (-20, 0, -35 * sign), (1.1, 1.0, 1.1),
                            ("mesh", EAR, "Fur")))
    if "snout" in look.extras:
        out.append(part("Snout", (0, -0.08, 0.32), (0, 0, 0), (0.2, 0.14, 0.12), ("mesh", "Builtin/Sphere", "Nose"), [
            part("NostrilL", (-0.25, 0.05, 0.45), (0, 0, 0), (0.18, 0.25, 0.15), ("mesh", "Builtin/Sphere", "Pupil")),
            part("NostrilR", (0.25, 0.05, 0.45), (0, 0, 0), (0.18, 0.25, 0.15), ("mesh", "Builtin/Sphere", "Pupil")),
        ]))
    else:
        out.append(part("Nose", (0, -0.06, 0.33), (0, 0, 0), (0.08, 0.06, 0.05), ("mesh", "Builtin/Sphere", "Pupil")))
    if "tusks" in look.extras:
        for side, sign in (("L", -1), ("R", 1)):
            out.append(part("Tusk" + side, (0.13 * sign, -0.14, 0.3), (-20, 0, -25 * sign), (0.035, 0.07, 0.035),
                            ("mesh", "Builtin/Capsule", "Horn")))
    else:
        out.append(part("Fang", (0.05, -0.16, 0.31), (0, 0, 180), (0.04, 0.05, 0.03), ("mesh", "Builtin/Cube", "Horn")))
    if "horns" in look.extras:
        for side, sign in (("L", -1), ("R", 1)):
            out.append(part("Horn" + side, (0.34 * sign, 0.16, 0.0), (0, 0, -70 * sign), (0.14, 0.3, 0.14),
                            ("mesh", f"Roles/0{look.role}/Meshes/Horn", "Horn")))
    if "crown" in look.extras:
        spikes = [part(f"Spike{i}", (0.5 * math.sin(i * math.pi / 3), 0.9, 0.5 * math.cos(i * math.pi / 3)),
                       (0, 0, 0), (0.25, 0.5, 0.25), ("mesh", "Builtin/Sphere", "Gold")) for i in range(6)]
        out.append(part("Crown", (0, 0.32, -0.02), (-8, 0, 0), (0.26, 0.14, 0.26), ("mesh", "Builtin/Cylinder", "Gold"),
                        spikes))
    return out


def rig(look):
    def limb(kind, side, position, scale):
        sign = -1 if side == "L" else 1
        x, y, z = position
        return part(kind + side, (x * sign, y, z), children=[
            part(("Paw" if kind == "Arm" else "Foot") + side, (0, -0.07, 0.08), (0, 0, 0), scale, ("mesh", PAW, "Fur"))])
    role = f"Roles/0{look.role}/Meshes/"
    return part("Rig", children=[
        part("Body", draw=("skinned", role + "Body", "Fur"), children=[
            part("Belly", (0, 0.3, 0.3), (0, 0, 0), (0.46, 0.42, 0.16), ("mesh", "Builtin/Sphere", "Belly"))]),
        part("Head", (0, 0.78, 0.04), draw=("mesh", role + "Head", "Fur"), children=[
            _eye("L", look), _eye("R", look), _brow("L"), _brow("R"), *_head_extras(look)]),
        limb("Arm", "L", (0.4, 0.5, 0.18), (0.18, 0.16, 0.2)),
        limb("Arm", "R", (0.4, 0.5, 0.18), (0.18, 0.16, 0.2)),
        limb("Leg", "L", (0.22, 0.13, 0.1), (0.2, 0.12, 0.26)),
        limb("Leg", "R", (0.22, 0.13, 0.1), (0.2, 0.12, 0.26)),
    ])


def clips(look):
    r = rest(rig(look))

    def eyes(c, keys):
        for side in "LR":
            c.track("Rig/Head/Eye" + side, SCALE, keys)

    idle = Clip("Idle", 1.6, True, r)
    idle.track("Rig/Body", SCALE, [(0, (1, 1, 1)), (0.8, (1.03, 0.96, 1.03))])
    idle.track("Rig/Head", POS, [(0, (0, 0, 0)), (0.8, (0, -0.025, 0))])
    idle.track("Rig/Head", ROT, [(0, (4, 0, 0)), (0.8, (8, 0, 0))])
    for side, sign in (("L", -1), ("R", 1)):
        idle.track("Rig/Arm" + side, ROT, [(0, (0, 0, 10 * sign)), (0.8, (-15, 0, 18 * sign))])
    eyes(idle, [(0, (1, 1, 1)), (1.3, (1, 1, 1)), (1.38, (1.05, 0.15, 1)), (1.46, (1, 1, 1))])

    def walk(name, sign):
        c = Clip(name, 0.6, True, r)
        c.track("Rig", ROT, [(0, (0, 35 * sign, 6)), (0.3, (0, 35 * sign, -6))])
        c.track("Rig", POS, [(0, (0, 0, 0)), (0.15, (0, 0.08, 0)), (0.3, (0, 0, 0)), (0.45, (0, 0.08, 0))])
        c.track("Rig/LegL", ROT, [(0, (30, 0, 0)), (0.3, (-30, 0, 0))])
        c.track("Rig/LegR", ROT, [(0, (-30, 0, 0)), (0.3, (30, 0, 0))])
        c.track("Rig/ArmL", ROT, [(0, (-30, 0, 0)), (0.3, (30, 0, 0))])
        c.track("Rig/ArmR", ROT, [(0, (30, 0, 0)), (0.3, (-30, 0, 0))])
        return c

    attack = Clip("Attack", 0.6, False, r)  # the blow lands at 0.3 s, when the game resolves it
    attack.track("Rig", POS, [(0, (0, 0, 0)), (0.15, (0, 0, -0.15)), (0.3, (0, 0.05, 0.35)), (0.6, (0, 0, 0))])
    attack.track("Rig", ROT, [(0, (0, 0, 0)), (0.15, (-15, 0, 0)), (0.3, (20, 0, 0)), (0.6, (0, 0, 0))])
    for side in "LR":
        attack.track("Rig/Arm" + side, ROT, [(0, (0, 0, 0)), (0.15, (-140, 0, 0)), (0.3, (-40, 0, 0)),
                                             (0.6, (0, 0, 0))])
    eyes(attack, [(0, (1, 1, 1)), (0.15, (1.1, 0.6, 1)), (0.45, (1.1, 0.6, 1)), (0.6, (1, 1, 1))])
    attack.event(0.3, "OnAttackHit", "enemy")

    hurt = Clip("Hurt", 0.5, False, r)
    hurt.track("Rig", POS, [(0, (0, 0, 0)), (0.08, (0, 0, -0.2)), (0.5, (0, 0, 0))])
    hurt.track("Rig", SCALE, [(0, (1, 1, 1)), (0.08, (1.15, 0.82, 1.15)), (0.25, (0.95, 1.05, 0.95)), (0.5, (1, 1, 1))])
    hurt.track("Rig/Head", ROT, [(0, (0, 0, 0)), (0.1, (0, 0, 14)), (0.2, (0, 0, -10)), (0.3, (0, 0, 6)),
                                 (0.5, (0, 0, 0))])
    eyes(hurt, [(0, (1, 1, 1)), (0.05, (1.1, 0.15, 1)), (0.35, (1.1, 0.15, 1)), (0.45, (1, 1, 1))])

    die = Clip("Die", 0.9, False, r)
    die.track("Rig", ROT, [(0, (0, 0, 0)), (0.12, (12, 0, 0)), (0.45, (-95, 0, 0)), (0.6, (-84, 0, 0)),
                           (0.9, (-90, 0, 0))])
    die.track("Rig", POS, [(0, (0, 0, 0)), (0.45, (0, 0.35, -0.3)), (0.9, (0, 0.35, -0.3))])
    eyes(die, [(0, (1, 1, 1)), (0.35, (1, 1, 1)), (0.45, (1.15, 0.1, 1)), (0.9, (1.15, 0.1, 1))])
    for side, sign in (("L", -1), ("R", 1)):
        die.track("Rig/Arm" + side, ROT, [(0, (0, 0, 0)), (0.5, (-80, 0, 40 * sign)), (0.9, (-70, 0, 45 * sign))])
        die.track("Rig/Leg" + side, ROT, [(0, (0, 0, 0)), (0.5, (-60, 0, 0)), (0.9, (-55, 0, 0))])

    win = Clip("Win", 0.7, True, r)
    win.track("Rig", POS, [(0, (0, 0, 0)), (0.35, (0, 0.3, 0)), (0.7, (0, 0, 0))])
    for side, sign in (("L", -1), ("R", 1)):
        win.track("Rig/Arm" + side, ROT, [(0, (-150, 0, 20 * sign)), (0.35, (-170, 0, 35 * sign))])
    return [idle, walk("WalkRight", 1), walk("WalkLeft", -1), attack, hurt, die, win]


def controller(clip_path):
    alive = when("State", "NotEqual", 5)
    walks = [to("WalkRight", when("State", "Equals", 20), duration=0.15),
             to("WalkLeft", when("State", "Equals", 21), duration=0.15)]
    back = to("Idle", exit_time=1.0, duration=0.1)
    states = [
        {"name": "Idle", "clip": clip_path("Idle"), "transitions": walks},
        {"name": "WalkRight", "clip": clip_path("WalkRight"),
         "transitions": [walks[1], to("Idle", when("State", "NotEqual", 20), when("State", "NotEqual", 21))]},
        {"name": "WalkLeft", "clip": clip_path("WalkLeft"),
         "transitions": [walks[0], to("Idle", when("State", "NotEqual", 20), when("State", "NotEqual", 21))]},
        {"name": "Attack", "clip": clip_path("Attack"), "transitions": [back]},
        {"name": "Hurt", "clip": clip_path("Hurt"), "transitions": [back]},
        {"name": "Die", "clip": clip_path("Die"), "transitions": [to("Idle", alive, duration=0.3)]},
        {"name": "Win", "clip": clip_path("Win"), "transitions": [to("Idle", when("State", "NotEqual", 6))]},
    ]
    any_state = [
        to("Die", when("State", "Equals", 5), duration=0.05),
        to("Attack", when("Attack", "If"), alive, duration=0.05),
        to("Hurt", when("Hurt", "If"), alive, duration=0.05),
        to("Win", when("State", "Equals", 6), duration=0.15),
    ]
    parameters = ROLE_PARAMETERS + [{"name": "Throw", "type": "Trigger"}]
    return {"parameters": parameters,
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states, "anyState": any_state}]}
