#!/usr/bin/env python3
"""Writes the art of the levels (standard library only):

- the pet's opponents as role models Roles/02/02 (Bully), Roles/03/03 (Boar) and Roles/04/04 (the
  boss, BullKing): meshes, materials, clips, animator controller, the model template with RoleCtrl,
  RoleAnim and RoleSkin, and their rows in Data/SkinProvidersData.json;
- the track pieces as templates under Scene/Battle/Prefabs/ (food, blocks, spring plate, trip cone,
  water pit, finish line, multiplier steps) with their meshes, textures, materials, clips and
  controllers;
- the effects Scene/Battle/Effects/HitFX, EatFX, FeverFX, SmokeFX, Confetti and SplashFX.
"""
import json
import sys

import critters
import gltf_writer
import track_props
from pngfile import png
from scene_nodes import RESOURCES, animator, write_json

BATTLE = RESOURCES / "Scene/Battle"
STEP_COUNT = 8


def role_node(p, role):
    out = {"name": p["name"]}
    transform = {}
    for key, value, default in (("localPosition", p["position"], (0, 0, 0)), ("localRotation", p["euler"], (0, 0, 0)),
                                ("localScale", p["scale"], (1, 1, 1))):
        if tuple(value) != default:
            transform[key] = list(value)
    if transform:
        out["transform"] = transform
    if p["draw"]:
        kind, mesh, material = p["draw"]
        material = f"{role}/Materials/{material}"
        if kind == "skinned":
            out["components"] = [{"type": "SkinnedMeshRenderer", "sharedMesh": mesh, "materials": [material]}]
        else:
            out["components"] = [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]}]
    if p["children"]:
        out["children"] = [role_node(c, role) for c in p["children"]]
    return out


def write_role(look):
    role = f"Roles/0{look.role}"
    folder = RESOURCES / role
    for name, mesh in critters.meshes(look).items():
        (folder / "Meshes").mkdir(parents=True, exist_ok=True)
        (folder / "Meshes" / f"{name}.glb").write_bytes(gltf_writer.glb(name, mesh))
    for name, material in critters.materials(look).items():
        write_json(folder / "Materials" / f"{name}.mat", material)
    for clip in critters.clips(look):
        write_json(folder / "Anim" / f"{clip.name}.anim", clip.json())
    controller = f"{look.name}"
    write_json(folder / "Anim" / f"{controller}.controller", critters.controller(lambda n: f"{role}/Anim/{n}"))
    model = {"name": "Model", "components": [animator(f"{role}/Anim/{controller}")],
             "children": [role_node(critters.rig(look), role)]}
    write_json(folder / "Skins" / f"{look.name}.prefab", model)
    write_json(folder / f"0{look.role}.prefab", {
        "name": f"0{look.role}",
        "components": [{"type": "RoleCtrl", "m_RoleId": look.role}, {"type": "RoleAnim"},
                       {"type": "RoleSkin", "RoleId": look.role, "m_ToSetMatRenderers": ["Body", "Head"]}],
        "children": [model]})
    return {"roleId": look.role, "skinIndex": 0, "skinModelPath": f"{role}/Skins/{look.name}",
            "materialPath": f"{role}/Materials/Fur", "texPath": "", "animControllerPath": f"{role}/Anim/{controller}"}


def write_skin_rows(rows):
    """Adds the critters' rows to the skin table that make_pet.py writes, replacing older ones."""
    path = RESOURCES / "Data/SkinProvidersData.json"
    table = json.loads(path.read_text())
    roles = {r["roleId"] for r in rows}
    table["dataList"] = [r for r in table["dataList"] if r["roleId"] not in roles] + rows
    write_json(path, table)


def write_props():
    for name, mesh in track_props.meshes().items():
        (BATTLE / "Meshes").mkdir(parents=True, exist_ok=True)
        (BATTLE / "Meshes" / f"{name}.glb").write_bytes(gltf_writer.glb(name, mesh))
    (BATTLE / "Textures").mkdir(parents=True, exist_ok=True)
    (BATTLE / "Textures" / "CheckerStrip.png").write_bytes(png(160, 32, track_props.checker(10, 2)))
    (BATTLE / "Textures" / "CheckerBanner.png").write_bytes(png(192, 16, track_props.checker(12, 1)))
    for multi in range(1, STEP_COUNT + 1):
        colour = track_props.STEP_COLOURS[(multi - 1) % len(track_props.STEP_COLOURS)]
        (BATTLE / "Textures" / f"Step_x{multi}.png").write_bytes(png(128, 64, track_props.label(f"x{multi}", colour)))
    materials = {**track_props.MATERIALS, **track_props.EFFECT_MATERIALS, **track_props.step_materials(STEP_COUNT)}
    for name, material in materials.items():
        write_json(RESOURCES / "Materials/Battle" / f"{name}.mat", material)
    for clip in [track_props.food_clip(), *track_props.spring_clips()]:
        write_json(BATTLE / "Anim" / f"{clip['name']}.anim", clip)
    for name, controller in track_props.controllers().items():
        write_json(BATTLE / "Anim" / f"{name}.controller", controller)
    prefabs = BATTLE / "Prefabs"
    for name in track_props.FOODS:
        write_json(prefabs / "Food" / f"{name}.prefab", track_props.food(name))
    for tier in track_props.BLOCKS:
        write_json(prefabs / f"Block_{tier}.prefab", track_props.block(tier, 150))
    write_json(prefabs / "SpringPlate.prefab", track_props.spring())
    write_json(prefabs / "TripCone.prefab", track_props.trip())
    write_json(prefabs / "WaterPit.prefab", track_props.water_pit(1.8, 2.2))
    write_json(prefabs / "FinishLine.prefab", track_props.finish_line(6.0))
    for multi in range(1, STEP_COUNT + 1):
        write_json(prefabs / "Steps" / f"Step_x{multi}.prefab", track_props.step(multi, 6.0, 2.0, 0.3 * multi))
    effects = {"HitFX": track_props.hit_fx(), "EatFX": track_props.eat_fx(), "FeverFX": track_props.fever_fx(),
               "SmokeFX": track_props.smoke_fx(), "Confetti": track_props.confetti(),
               "SplashFX": track_props.splash_fx()}
    for name, effect in effects.items():
        write_json(BATTLE / "Effects" / f"{name}.prefab", effect)


def main():
    write_skin_rows([write_role(look) for look in critters.LOOKS])
    write_props()
    print(BATTLE)


if __name__ == "__main__":
    sys.exit(main())
