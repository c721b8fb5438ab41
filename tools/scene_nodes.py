"""Small helpers that write template nodes (the engine's JSON node trees) for the generators."""
import json
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "Assets/Resources"

# Physics layers (Assets/ProjectSettings/Physics.json).
DEFAULT, TRANSPARENT_FX, PLAYER, ENEMY, BOSS, BLOCK, GROUND, WIDGET = 0, 1, 8, 9, 10, 11, 12, 13


def node(name, pos=None, rot=None, scale=None, mesh=None, mat=None, components=(), children=(), layer=None,
         active=None):
    """A node; `mesh` and `mat` add a mesh filter and renderer ("Cube" means "Builtin/Cube")."""
    out = {"name": name}
    if layer:
        out["layer"] = layer
    if active is False:
        out["active"] = False
    transform = {}
    for key, value, default in (("localPosition", pos, (0, 0, 0)), ("localRotation", rot, (0, 0, 0)),
                                ("localScale", scale, (1, 1, 1))):
        if value is not None and tuple(value) != default:
            transform[key] = [round(v, 4) for v in value]
    if transform:
        out["transform"] = transform
    comps = []
    if mesh:
        comps.append({"type": "MeshFilter", "mesh": mesh if "/" in mesh else "Builtin/" + mesh})
        comps.append({"type": "MeshRenderer", "materials": [mat]})
    comps.extend(components)
    if comps:
        out["components"] = comps
    if children:
        out["children"] = list(children)
    return out


def lit(colour, shadow=(0.3, 0.25, 0.45, 0.5)):
    """A lit colour material."""
    return {"shader": "Standard", "colors": {"_Color": [*colour[:3], 1], "_ShadowColor": list(shadow)}}


def animator(controller):
    """The animator of a level model: it poses the model only while a camera sees it (its states,
    transitions and events run on regardless)."""
    return {"type": "Animator", "controller": controller, "cullingMode": "CullUpdateTransforms"}


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def write_json(path, value, compact=False):
    """Compact for the big level scenes: one node a line keeps them readable in a diff."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if compact:
        text = json.dumps(value, ensure_ascii=False, separators=(",", ":")).replace(',{"name"', ',\n{"name"')
    else:
        text = json.dumps(value, indent=1, ensure_ascii=False)
    path.write_text(text + "\n")


def read_json(resource):
    """A generated template or table by resource path (the extension is found on disk)."""
    matches = sorted((RESOURCES / resource).parent.glob((RESOURCES / resource).name + ".*"))
    return json.loads(matches[0].read_text())
