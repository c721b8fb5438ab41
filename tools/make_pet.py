#!/usr/bin/env python3
"""Writes the pet, role 1, under Assets/Resources/Roles/01/ and its skin table
Assets/Resources/Data/SkinProvidersData.json (standard library only):

- Meshes/*.glb: the body (blend shapes "Fat" and "Fatter"), head, ear, paw and tail;
- Textures/<skin>.png and Materials/*.mat: one fur texture and material per skin, and the fixed
  eye, shine, pink and blush materials;
- Anim/*.anim, Anim/Pet.controller and one override controller per skin;
- 01.prefab (the model template with RoleCtrl, RoleAnim and RoleSkin, first child the model) and
  Skins/<skin>.prefab (the model wearing each skin).
"""
import json
import sys
from pathlib import Path

import gltf_writer
import pet_anim
import pet_meshes
import pet_rig
from pet_textures import SIZE, SKINS
from pngfile import png
from scene_nodes import animator

ROLE = "Roles/01"
FIXED_MATERIALS = {
    "Eye": {"shader": "Standard", "colors": {"_Color": [0.16, 0.1, 0.14, 1], "_ShadowColor": [0, 0, 0, 0.5]}},
    "Shine": {"shader": "Unlit/Color", "colors": {"_Color": [1, 1, 1, 1]}},
    "Pink": {"shader": "Standard", "colors": {"_Color": [1.0, 0.6, 0.68, 1], "_ShadowColor": [0.6, 0.2, 0.4, 0.5]}},
    "Blush": {"shader": "Standard", "colors": {"_Color": [1.0, 0.52, 0.6, 1], "_ShadowColor": [0.6, 0.2, 0.4, 0.4]}},
}


def fur_material(skin):
    return {"shader": "Custom/DiffuseVertCutoutShadow",
            "colors": {"_Color": [1, 1, 1, 1], "_ShadowColor": [0.45, 0.25, 0.42, 0.5]},
            "floats": {"_Cutoff": 0.5, "_Bright": 1, "_InnerGrowBright": 2, "_InnerGrowPow": 2},
            "textures": {"_MainTex": f"{ROLE}/Textures/{skin.name}"}}


def mesh_path(mesh):
    return mesh if mesh.startswith("Builtin/") else f"{ROLE}/Meshes/{mesh}"


def node(p, fur):
    out = {"name": p["name"]}
    transform = {}
    if p["position"] != (0, 0, 0):
        transform["localPosition"] = list(p["position"])
    if p["euler"] != (0, 0, 0):
        transform["localRotation"] = list(p["euler"])
    if p["scale"] != (1, 1, 1):
        transform["localScale"] = list(p["scale"])
    if transform:
        out["transform"] = transform
    if p["draw"]:
        kind, mesh, material = p["draw"]
        material = fur if material == pet_rig.FUR else f"{ROLE}/Materials/{material}"
        if kind == "skinned":
            out["components"] = [{"type": "SkinnedMeshRenderer", "sharedMesh": mesh_path(mesh),
                                  "materials": [material]}]
        else:
            out["components"] = [{"type": "MeshFilter", "mesh": mesh_path(mesh)},
                                  {"type": "MeshRenderer", "materials": [material]}]
    if p["children"]:
        out["children"] = [node(c, fur) for c in p["children"]]
    return out


def skin_model(skin):
    """The authored model wearing a skin: the animator on its root, the parts below."""
    return {"name": "Model",
            "components": [animator(f"{ROLE}/Anim/{skin.name}")],
            "children": [node(pet_rig.RIG, f"{ROLE}/Materials/Fur_{skin.name}")]}


def role_template():
    return {"name": "01",
            "components": [{"type": "RoleCtrl", "m_RoleId": 1},
                           {"type": "RoleAnim"},
                           {"type": "RoleSkin", "m_ToSetMatRenderers": pet_rig.fur_parts()}],
            "children": [skin_model(SKINS[0])]}


def skin_table():
    return {"dataList": [{"roleId": 1, "skinIndex": i, "skinModelPath": f"{ROLE}/Skins/{s.name}",
                          "materialPath": f"{ROLE}/Materials/Fur_{s.name}", "texPath": f"{ROLE}/Textures/{s.name}",
                          "animControllerPath": f"{ROLE}/Anim/{s.name}"} for i, s in enumerate(SKINS)]}


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n")


def main():
    resources = Path(__file__).resolve().parent.parent / "Assets/Resources"
    role = resources / ROLE
    (role / "Meshes").mkdir(parents=True, exist_ok=True)
    for name, mesh in pet_meshes.all_meshes().items():
        (role / "Meshes" / f"{name}.glb").write_bytes(gltf_writer.glb(name, mesh))
        print(f"{name}: {len(mesh.indices) // 3} triangles")
    (role / "Textures").mkdir(parents=True, exist_ok=True)
    for skin in SKINS:
        (role / "Textures" / f"{skin.name}.png").write_bytes(png(SIZE, SIZE, skin.rows()))
        write_json(role / "Materials" / f"Fur_{skin.name}.mat", fur_material(skin))
        write_json(role / "Anim" / f"{skin.name}.overridecontroller",
                   {"controller": f"{ROLE}/Anim/Pet",
                    "clips": {base: f"{ROLE}/Anim/{own}" for base, own in skin.clips.items()}})
        write_json(role / "Skins" / f"{skin.name}.prefab", skin_model(skin))
    for name, material in FIXED_MATERIALS.items():
        write_json(role / "Materials" / f"{name}.mat", material)
    for clip in pet_anim.CLIPS:
        write_json(role / "Anim" / f"{clip.name}.anim", clip.json())
    write_json(role / "Anim" / "Pet.controller", pet_anim.controller(lambda name: f"{ROLE}/Anim/{name}"))
    write_json(role / "01.prefab", role_template())
    write_json(resources / "Data" / "SkinProvidersData.json", skin_table())
    print(role)


if __name__ == "__main__":
    sys.exit(main())
