"""The pet model's node tree in the engine's frame (left-handed, x right, y up, the pet facing +z):
parts that the clips move, each with its rest pose and what it draws.

A part is (name, position, euler, scale, drawing, children); drawing is None, ("mesh", mesh, material)
or ("skinned", mesh, material). Material "fur" is the skin's; the others are fixed.
"""

FUR = "fur"


def part(name, position=(0, 0, 0), euler=(0, 0, 0), scale=(1, 1, 1), draw=None, children=()):
    return {"name": name, "position": position, "euler": euler, "scale": scale, "draw": draw,
            "children": list(children)}


def _eye(side):
    x = -0.155 if side == "L" else 0.155
    yaw = -17 if side == "L" else 17
    shine_x = 0.12 if side == "L" else -0.12
    return part("Eye" + side, (x, 0.03, 0.3), (0, yaw, 0), (0.15, 0.185, 0.08), ("mesh", "Builtin/Sphere", "Eye"), [
        part("Shine", (shine_x, 0.2, 0.4), (0, 0, 0), (0.4, 0.34, 0.3), ("mesh", "Builtin/Sphere", "Shine")),
        part("Glint", (-shine_x * 1.3, -0.22, 0.42), (0, 0, 0), (0.16, 0.14, 0.12), ("mesh", "Builtin/Sphere", "Shine")),
    ])


def _whiskers(side):
    """Two fine whiskers fanning out from each cheek."""
    sign = -1 if side == "L" else 1
    return [part(f"Whisker{side}{i}", (0.3 * sign, -0.07 - 0.04 * i, 0.22), (0, -30 * sign, sign * (82 + 10 * i)),
                 (0.007, 0.065, 0.007), ("mesh", "Builtin/Cylinder", "Eye")) for i in range(2)]


def _ear(side):
    sign = -1 if side == "L" else 1
    return part("Ear" + side, (0.21 * sign, 0.23, 0.0), (-8, 0, -22 * sign), (1.25, 1.25, 1.25), ("mesh", "Ear", FUR), [
        part("EarInner" + side, (0, 0.025, 0.03), (0, 0, 0), (0.6, 0.66, 0.5), ("mesh", "Ear", "Pink")),
    ])


def _arm(side):
    sign = -1 if side == "L" else 1
    return part("Arm" + side, (0.17 * sign, 0.53, 0.3), children=[
        part("Paw" + side, (0, -0.07, 0.1), (0, 0, 0), (0.15, 0.13, 0.17), ("mesh", "Paw", FUR)),
    ])


def _leg(side):
    sign = -1 if side == "L" else 1
    return part("Leg" + side, (0.19 * sign, 0.14, 0.12), children=[
        part("Foot" + side, (0, -0.08, 0.12), (0, 0, 0), (0.17, 0.11, 0.24), ("mesh", "Paw", FUR)),
    ])


RIG = part("Rig", children=[
    part("Body", draw=("skinned", "Body", FUR)),
    part("Head", (0, 0.75, 0.03), draw=("mesh", "Head", FUR), children=[
        _eye("L"), _eye("R"),
        part("Nose", (0, -0.075, 0.33), (0, 0, 0), (0.075, 0.05, 0.05), ("mesh", "Builtin/Sphere", "Pink")),
        part("Mouth", (0, -0.13, 0.318), (10, 0, 0), (0.06, 0.018, 0.02), ("mesh", "Builtin/Sphere", "Eye")),
        part("CheekL", (-0.26, -0.085, 0.262), (0, -40, 0), (0.12, 0.07, 0.04), ("mesh", "Builtin/Sphere", "Blush")),
        part("CheekR", (0.26, -0.085, 0.262), (0, 40, 0), (0.12, 0.07, 0.04), ("mesh", "Builtin/Sphere", "Blush")),
        _ear("L"), _ear("R"), *_whiskers("L"), *_whiskers("R"),
    ]),
    _arm("L"), _arm("R"), _leg("L"), _leg("R"),
    part("Tail", (0, 0.2, -0.33), draw=("mesh", "Tail", FUR)),
])


def rest(rig=RIG):
    """path below the model -> part, for every part ("Rig", "Rig/Head", ...)."""
    out = {}

    def walk(p, prefix):
        path = prefix + p["name"]
        out[path] = p
        for c in p["children"]:
            walk(c, path + "/")
    walk(rig, "")
    return out


def fur_parts():
    """Names of the parts that wear the skin's material."""
    return [path.rsplit("/", 1)[-1] for path, p in rest().items() if p["draw"] and p["draw"][2] == FUR]
