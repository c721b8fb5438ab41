#!/usr/bin/env python3
"""Writes the ten levels from the design table below (standard library only; run
make_pet.py and make_levelart.py first, whose templates it copies into the scenes):

- the level scenes Scene/Battle/场景/01 ... 10: the scene root (MBattle3DScene with fog and ambient
  colours), sun, corner markers, camera rig with its boss view, scenery with the ground, and the
  logic-items node 逻辑物件 with the pet, food, enemies, blocks, spring plates, trip cones, water
  pits, the boss, the finish line and the multiplier steps;
- the map records Data/Shared/Map/Battle/地图_1 ... 地图_10;
- Scene/Battle/LevelConfig, the level configuration (MBattleDataConfig with a LevelArche per level), and
  Scene/Startup, the game's start-up scene: the shell (MGame) with that same configuration.

The track runs along +z in three lanes. Rows of pieces alternate between food and obstacles; each
row has one lane on the good path, whose obstacles the pet on that path can beat, while the
obstacles beside it are heavier than the pet can possibly be there. The generator follows the good
path and sizes every weight from the pet's weight on it, so every map can be won by steering
along it, and a pet that never steers meets a deadly obstacle or an unbeaten boss. Water pits lie
just behind deadly obstacles in the outer lane farthest from the good path: a pet in fever that
smashes its way down such a lane still falls in.
"""
import copy
import random
import sys

from scene_nodes import BOSS, ENEMY, GROUND, PLAYER, RESOURCES, hex_colour, lit, node, read_json, write_json

LANES = (-2.0, 0.0, 2.0)
HALF_WIDTH = 3.0
ROW_GAP = 7.0
START_Z = 10.0
ATTACK_CUT = 0.1  # the level configuration's attackCutFatBase
RUN_SPEED = 3.0  # the pet's run speed out of fever
PIT_BEHIND = 1.9  # from an obstacle to the middle of the pit behind it

# level: rows, obstacle share of rows, patrols, springs, trips, water pits, free lanes beside an obstacle,
# boss (hp factor, attack force), theme
DESIGN = [
    dict(rows=9, obstacles=0.35, patrols=0, springs=1, trips=1, pits=0, open_lanes=1, boss=(1.6, 30), theme="meadow"),
    dict(rows=10, obstacles=0.4, patrols=0, springs=1, trips=2, pits=0, open_lanes=1, boss=(1.8, 35), theme="meadow"),
    dict(rows=11, obstacles=0.4, patrols=1, springs=1, trips=2, pits=0, open_lanes=1, boss=(2.0, 40), theme="beach"),
    dict(rows=12, obstacles=0.45, patrols=1, springs=2, trips=2, pits=0, open_lanes=1, boss=(2.2, 45), theme="beach"),
    dict(rows=13, obstacles=0.45, patrols=1, springs=2, trips=3, pits=0, open_lanes=1, boss=(2.4, 50), theme="candy"),
    dict(rows=14, obstacles=0.5, patrols=2, springs=2, trips=3, pits=0, open_lanes=1, boss=(2.6, 55), theme="candy"),
    dict(rows=15, obstacles=0.5, patrols=2, springs=2, trips=3, pits=3, open_lanes=0, boss=(2.8, 60), theme="autumn"),
    dict(rows=16, obstacles=0.55, patrols=2, springs=3, trips=4, pits=3, open_lanes=0, boss=(3.0, 65), theme="autumn"),
    dict(rows=17, obstacles=0.55, patrols=3, springs=3, trips=4, pits=3, open_lanes=0, boss=(3.2, 70), theme="sunset"),
    dict(rows=18, obstacles=0.6, patrols=3, springs=3, trips=5, pits=4, open_lanes=0, boss=(3.5, 80), theme="sunset"),
]

THEMES = {  # sky, fog, ambient, track tiles (two), grass, curb, tree canopy, flowers
    "meadow": ("#8FD8FF", "#CFEFFF", "#9A9AB4", ("#FFE8B0", "#FFD98A"), "#7ED957", "#FFFFFF", "#3DBE4A",
               ("#FF6F91", "#FFD23F")),
    "beach": ("#7FD3FF", "#D9F4FF", "#A0A0B8", ("#FFF1C9", "#FFE3A3"), "#F7D98B", "#4FC3F7", "#2BB673",
              ("#FF8A65", "#FFFFFF")),
    "candy": ("#FFB3D9", "#FFD1EA", "#B4A0B8", ("#FFF4FA", "#FFC9E5"), "#7EDC9A", "#FF5C9E", "#FF8CC6",
              ("#7ED4FF", "#FFE066")),
    "autumn": ("#9ED6FF", "#F2E6D8", "#A8A0A0", ("#FFE3C2", "#FFD0A0"), "#C9D96B", "#FF8A4C", "#FF9A3C",
               ("#FF5C5C", "#FFD23F")),
    "sunset": ("#FFB38A", "#FFD2B8", "#B49A9A", ("#FFE6D1", "#FFD1B0"), "#8BD48B", "#9B5DE5", "#46B86B",
               ("#FF6FB5", "#FFE066")),
}

FOOD = {"Apple": 0.1, "Donut": 0.15, "Burger": 0.2, "Cake": 0.3}
ENEMY_LOOKS = ("02", "03")


def weight_of(fat):
    return 100 + 100 * fat


def beatable(fat):
    """The heaviest obstacle beaten after the attack's fat cut by a pet that has eaten only 40% of
    the good path's food: a player may miss meals or take lighter ones."""
    return int(weight_of(0.4 * fat * (1 - ATTACK_CUT)) // 10 * 10)


class Level:
    def __init__(self, number, design):
        self.number, self.design = number, design
        self.rng = random.Random(1000 + number)
        self.rows = []  # (z, [content per lane]); content: None or (kind, settings)
        self.patrols = []  # (z, weight)
        self.fat_after = []  # the good path's fat after each row
        self.rows_beaten = 0
        self.good_fat = 0.0  # fat on the good path
        self.max_fat = 0.0  # fat of a pet that ate every piece of food it passed

    def build(self):
        d, rng = self.design, self.rng
        good = rng.choice((0, 2))
        share = d["obstacles"]
        kinds = ["food"] * 2 + ["obstacle" if int((i + 1) * share) > int(i * share) else "food"
                                for i in range(d["rows"] - 2)]
        kinds[2] = "obstacle"  # the centre lane meets its first obstacle early
        for i, kind in enumerate(kinds):
            z = START_Z + i * ROW_GAP
            if kind == "food":
                good = self.food_row(z, good)
            else:
                good = self.obstacle_row(z, good, first=(i == 2))
        self.end_z = START_Z + len(kinds) * ROW_GAP
        self.place_patrols()
        self.place_extras()
        self.place_pits()
        return self

    def food_row(self, z, good):
        rng = self.rng
        if self.rows_beaten:  # before the first obstacle the good lane stays off the centre
            good = max(0, min(2, good + rng.choice((-1, 0, 1))))
        names = list(FOOD)
        lanes = [None, None, None]
        # Later levels feed better, to meet their heavier obstacles.
        best = "Cake" if rng.random() < 0.1 * self.number else "Burger"
        lanes[good] = ("food", best)
        for lane in range(3):  # lighter snacks beside, never two lanes from the obstacle behind
            if lane != good and abs(lane - good) == 1 and rng.random() < 0.6:
                lanes[lane] = ("food", rng.choice(names[:2]))
        self.good_fat += FOOD[best]
        self.max_fat += max(FOOD[c[1]] * (c[2] if len(c) > 2 else 1) for c in lanes if c)
        self.rows.append((z, lanes))
        self.fat_after.append(self.good_fat)
        return good

    def obstacle_row(self, z, good, first):
        """The good lane stays that of the food before it: eat, then smash what stands behind."""
        rng, d = self.rng, self.design
        if self.rows and all(c and c[0] != "food" for c in self.rows[-1][1]):
            good = 1  # a second wall: its way through is one lane from anywhere
        self.rows_beaten += 1
        beat = max(100, min(beatable(self.good_fat), 100 + 40 * self.number + 30 * len(self.rows)))
        deadly = int((weight_of(self.max_fat) + 40 + 10 * self.number) // 10 * 10)
        lanes = [None, None, None]
        lanes[good] = self.obstacle(beat, z, deadly=False)
        self.good_fat *= 1 - ATTACK_CUT
        others = [lane for lane in range(3) if lane != good]
        rng.shuffle(others)
        open_lanes = 0 if first else d["open_lanes"]
        for k, lane in enumerate(others):
            if k < open_lanes:
                continue  # a free lane beside: early levels forgive a miss
            lanes[lane] = self.obstacle(deadly + rng.choice((0, 20, 50)), z, deadly=True)
        self.rows.append((z, lanes))
        self.fat_after.append(self.good_fat)
        return good

    def obstacle(self, weight, z, deadly):
        if self.rng.random() < 0.45:
            tier = "Wood" if weight < 180 else "Brick" if weight < 300 else "Stone"
            return ("block", (tier, weight), deadly)
        return ("enemy", (self.rng.choice(ENEMY_LOOKS), weight), deadly)

    def place_patrols(self):
        """Patrolling enemies halfway between rows, light enough for the good path at that point
        even after missed meals."""
        # Only before a row of food: a fight there costs a meal at worst, never the lane change
        # that an obstacle row asks for.
        gaps = [(z + ROW_GAP / 2, fat) for (z, _), fat, (_, after) in zip(self.rows, self.fat_after, self.rows[1:])
                if all(c is None or c[0] == "food" for c in after)][2:]
        for z, fat in sorted(self.rng.sample(gaps, min(self.design["patrols"], len(gaps)))):
            self.patrols.append((z, max(100, beatable(fat * 0.7))))

    def place_extras(self):
        """Spring plates and trip cones in the free lanes of food rows, off the good path, and never
        just past a patrol: a fight there leaves the pet no time to steer round them."""
        rng = self.rng
        after_patrol = {round(z + ROW_GAP / 2, 3) for z, _ in self.patrols}
        free = [(z, lane) for z, lanes in self.rows if round(z, 3) not in after_patrol
                for lane in range(3) if lanes[lane] is None]
        rng.shuffle(free)
        self.springs = free[:self.design["springs"]]
        self.trips = free[self.design["springs"]:self.design["springs"] + self.design["trips"]]

    def place_pits(self):
        """Water pits behind deadly obstacles in an outer lane two lanes from the good path, so that
        no pet on its way back to the good path crosses one, and where no patrol walks. Early levels,
        with a free lane beside each obstacle, have none."""
        patrolled = {round(z - ROW_GAP / 2, 3) for z, _ in self.patrols}
        spots = []
        for i, (z, lanes) in enumerate(self.rows):
            if i <= 2 or round(z, 3) in patrolled or lanes[1] is None or lanes[1][0] == "food":
                continue
            good = next((lane for lane in range(3) if lanes[lane] and not lanes[lane][2]), 1)
            # Nor where food further down the lane draws a pet in fever through the obstacle.
            ahead = self.rows[i + 1:i + 3]
            spots += [(z, lane) for lane in (0, 2) if abs(lane - good) == 2 and lanes[lane]
                      and not any(c[lane] and c[lane][0] == "food" for _, c in ahead)]
        # A generator of their own: the pits leave every other piece where it was.
        rng = random.Random(2000 + self.number)
        self.pits = sorted(rng.sample(spots, min(self.design["pits"], len(spots))))

    def size_boss(self, weakest):
        """The boss's hit points from the pet's weight on the good path (never below `weakest`),
        and its blow kept so that a pet striking once a second outlasts it."""
        factor, force = self.design["boss"]
        w = weight_of(self.good_fat)
        hp = max(weakest, int(w * factor // 10 * 10))
        blows = -(-hp // int(w // 4))
        self.boss = (hp, min(force, int(1.2 * w / blows)))
        return hp


# --- scene assembly ----------------------------------------------------------------------

def template(resource, name=None, **transform):
    t = copy.deepcopy(read_json(resource))
    if name:
        t["name"] = name
    if transform:
        t.setdefault("transform", {}).update({k: [round(v, 4) for v in val] for k, val in transform.items()})
    return t


# Node and component references of the pieces, written relative to each piece's own root.
REFERENCES = {"ItemEntity": ("blockCol", "itemBody"), "WinStepTrigger": ("hitFX",),
              "PlayerEntity": ("feverFX", "smokeFX", "skinnedMesh"), "EnemyEntity": ("skinnedMesh",),
              "BossEntity": ("skinnedMesh",)}


def rebase(piece, prefix):
    """Makes the references inside a piece paths from the scene's root, where `prefix` is the
    piece's own path: a scene resolves every reference from its root."""
    for c in piece.get("components", []):
        for field in REFERENCES.get(c["type"], ()):
            if field in c:
                c[field] = prefix if c[field] == "." else f"{prefix}/{c[field]}"
    for child in piece.get("children", []):
        rebase(child, prefix)
    return piece


def component(n, kind):
    return next(c for c in n["components"] if c["type"] == kind)


def pet(z):
    p = node("Player", (0, 0, z), layer=PLAYER, components=[
        {"type": "PlayerEntity", "m_Speed": RUN_SPEED, "maxHp": 100, "feverSpeed": 5, "feverFX": "FeverFX", "smokeFX": "SmokeFX",
         "skinnedMesh": "01/Model/Rig/Body", "fatAffectScale": 0.4, "fatAffectColSize": 0.6, "horLerpSpeed": 0.08,
         "moveHorFactor": 7},
        {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 1.1, 0.8], "center": [0, 0.55, 0.1]},
        {"type": "SphereCollider", "radius": 0.4, "center": [0, 0.4, 0]},
        {"type": "RigidBody", "mass": 20, "useGravity": True, "constraints": "FreezeRotation"}],
        children=[template("Roles/01/01"), template("Scene/Battle/Effects/FeverFX"),
                  template("Scene/Battle/Effects/SmokeFX")])
    return p


def enemy(name, look, weight, x, z, patrol=False):
    """An enemy grows with its weight up to 1.6 times its size, so that it keeps to its lane."""
    e = node(name, (x, 0, z), (0, 180, 0), layer=ENEMY, components=[
        {"type": "EnemyEntity", "maxHp": weight, "moveHorizontal": patrol, "moveHorSpeed": 1.6,
         "skinnedMesh": f"{look}/Model/Rig/Body", "fatAffectScale": round(min(0.3, 60 / max(1, weight - 100)), 4),
         "fatAffectColSize": 0.3},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.3, 0.8], "center": [0, 0.65, 0]},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False}],
        children=[template(f"Roles/{look}/{look}")])
    return e


def boss(hp, force, z):
    scale_target = 2.0 + 0.1 * min(10, hp / 300)
    affect = (scale_target - 1) / max(0.01, (hp - 100) * 0.01)
    return node("Boss", (0, 0, z), (0, 180, 0), layer=BOSS, components=[
        # The boss strikes on its timer alone, not also at the pet's first touch.
        {"type": "BossEntity", "maxHp": hp, "isCanAttack": False, "attackInterval": 1.5, "attackForce": force,
         "skinnedMesh": "04/Model/Rig/Body", "fatAffectScale": round(affect, 4), "fatAffectColSize": 0},
        # The trigger reaches past the front of the body at its full fatness (0.73 ahead of its
        # centre), so the pet meets the boss before the two bodies touch.
        {"type": "BoxCollider", "isTrigger": True, "size": [1.3, 1.4, 1.3], "center": [0, 0.7, 0.15]},
        {"type": "BoxCollider", "size": [1.1, 1.4, 0.8], "center": [0, 0.7, 0]},
        {"type": "RigidBody", "isKinematic": True, "useGravity": False}],
        children=[template("Roles/04/04")])


def logic_items(level):
    items = [pet(0.0)]
    count = {}

    def name(kind):
        count[kind] = count.get(kind, 0) + 1
        return f"{kind}{count[kind]:02d}"
    for z, lanes in level.rows:
        for lane, c in enumerate(lanes):
            if not c:
                continue
            x = LANES[lane]
            kind, what = c[0], c[1]
            if kind == "food":
                for k in range(c[2] if len(c) > 2 else 1):
                    items.append(template(f"Scene/Battle/Prefabs/Food/{what}", name(what),
                                          localPosition=(x, 0, z + 2.2 * k)))
            elif kind == "enemy":
                items.append(enemy(name("Enemy"), what[0], what[1], x, z))
            else:
                tier, weight = what
                b = template(f"Scene/Battle/Prefabs/Block_{tier}", name("Block"), localPosition=(x, 0, z))
                component(b, "BlockEntity")["weight"] = weight
                items.append(b)
    for z, weight in level.patrols:
        items.append(enemy(name("Patrol"), "02", weight, level.rng.choice(LANES), z, patrol=True))
    for z, lane in level.springs:
        items.append(template("Scene/Battle/Prefabs/SpringPlate", name("Spring"), localPosition=(LANES[lane], 0, z)))
    for z, lane in level.trips:
        items.append(template("Scene/Battle/Prefabs/TripCone", name("Trip"), localPosition=(LANES[lane], 0, z)))
    for z, lane in level.pits:
        items.append(template("Scene/Battle/Prefabs/WaterPit", name("Pit"), localPosition=(LANES[lane], 0, z + PIT_BEHIND)))
    hp, force = level.boss
    boss_z = level.end_z + 6
    items.append(boss(hp, force, boss_z))
    items.append(template("Scene/Battle/Prefabs/FinishLine", localPosition=(0, 0, boss_z + 5)))
    steps = min(8, 3 + level.number // 2)
    for m in range(1, steps + 1):
        items.append(template(f"Scene/Battle/Prefabs/Steps/Step_x{m}", localPosition=(0, 0, boss_z + 6 + 2 * m)))
    return node("逻辑物件", children=[rebase(i, "逻辑物件/" + i["name"]) for i in items]), boss_z


def scenery(level, theme, length):
    sky, fog, ambient, tiles, grass, curb, canopy, flowers = THEMES[theme]
    m = f"Materials/Battle/Theme_{theme}_"
    parts = [node("GroundCollider", (0, -0.5, length / 2 - 10), layer=GROUND,
                  components=[{"type": "BoxCollider", "size": [HALF_WIDTH * 2 + 1, 1, length + 40]}]),
             node("Grass", (0, -0.05, length / 2), scale=(60, 0.1, length + 120), mesh="Cube", mat=m + "Grass")]
    tile = 7.0  # one tile a row: few, long draws keep offscreen rendering quick
    for i in range(int((length + 20) / tile)):
        z = -10 + i * tile + tile / 2
        parts.append(node(f"Tile{i:03d}", (0, 0.0, z), scale=(HALF_WIDTH * 2 + 0.4, 0.1, tile), mesh="Cube",
                          mat=m + ("TileA" if i % 2 else "TileB")))
    for side in (-1, 1):
        parts.append(node(f"Curb{'L' if side < 0 else 'R'}", (side * (HALF_WIDTH + 0.45), 0.12, length / 2),
                          scale=(0.5, 0.25, length + 20), mesh="Cube", mat=m + "Curb"))
    rng = random.Random(77 + level.number)
    z = -8.0
    k = 0
    while z < length + 20:
        for side in (-1, 1):
            x = side * (HALF_WIDTH + 2.2 + rng.random() * 5)
            kind = rng.random()
            if kind < 0.45:
                h = 1.2 + rng.random() * 0.8
                parts.append(node(f"Tree{k:03d}", (x, 0, z + rng.random() * 3), children=[
                    node("Trunk", (0, h / 2, 0), scale=(0.35, h / 2, 0.35), mesh="Cylinder", mat=m + "Trunk"),
                    node("Canopy", (0, h + 0.6, 0), scale=(1.6, 1.5, 1.6), mesh="Sphere", mat=m + "Canopy"),
                    node("Top", (0.2, h + 1.3, 0.1), scale=(1.0, 0.9, 1.0), mesh="Sphere", mat=m + "Canopy")]))
            elif kind < 0.75:
                s = 0.8 + rng.random() * 0.7
                parts.append(node(f"Bush{k:03d}", (x, 0.2 * s, z), scale=(1.3 * s, 0.9 * s, 1.3 * s), mesh="Sphere",
                                  mat=m + "Bush"))
            else:
                for f in range(2):
                    parts.append(node(f"Flower{k:03d}_{f}", (x + rng.uniform(-0.6, 0.6), 0.12, z + rng.uniform(-0.6, 0.6)),
                                      scale=(0.22, 0.22, 0.22), mesh="Sphere", mat=m + ("FlowerA" if f % 2 else "FlowerB")))
            k += 1
        z += 6 + rng.random() * 3
    return node("Scenery", children=parts)


def theme_materials(theme):
    sky, fog, ambient, tiles, grass, curb, canopy, flowers = THEMES[theme]
    return {"Grass": lit(hex_colour(grass)), "TileA": lit(hex_colour(tiles[0])), "TileB": lit(hex_colour(tiles[1])),
            "Curb": lit(hex_colour(curb)), "Trunk": lit(hex_colour("#9C6B3C")), "Canopy": lit(hex_colour(canopy)),
            "Bush": lit(tuple(c * 0.85 for c in hex_colour(canopy))),
            "FlowerA": lit(hex_colour(flowers[0])), "FlowerB": lit(hex_colour(flowers[1]))}


def scene(level):
    d = level.design
    sky, fog, ambient, *_ = THEMES[d["theme"]]
    items, boss_z = logic_items(level)
    length = boss_z + 30
    min_z, max_z = -2.0, boss_z + 2
    root = node(f"Level{level.number:02d}", components=[{
        "type": "MBattle3DScene", "m_MapId": level.number, "level": level.number, "m_GameTime": 0, "m_TargetScore": 0,
        "m_BattleCamera": "CameraRig", "leftDown": "LeftDown", "rightTop": "RightTop",
        "ambientColor": [*hex_colour(ambient), 1], "fogColor": [*hex_colour(fog), 1],
        "fogDensity": round(0.006 + 0.0005 * level.number, 4)}], children=[
        node("Sun", rot=(50, 150, 0), components=[{"type": "Light", "lightType": 1, "color": [1, 0.96, 0.88, 1],
                                                   "intensity": 0.8}]),
        node("LeftDown", (-HALF_WIDTH, 0, min_z)),
        node("RightTop", (HALF_WIDTH, 0, max_z)),
        node("CameraRig", components=[{"type": "WMBCamera", "camPos2": "BossView"}], children=[
            node("Main Camera", (0, 7.2, -8.2), (30, 0, 0), components=[
                {"type": "Camera", "fieldOfView": 55, "clearFlags": 2, "backgroundColor": sky, "farClipPlane": 70}])]),
        node("BossView", (3.5, 4.4, boss_z - 8.5), (22, -28, 0)),
        scenery(level, d["theme"], length),
        items])
    root["children"][3]["children"][0]["tag"] = "MainCamera"
    return root, (min_z, max_z)


def map_record(level, bounds):
    return {"mapId": level.number, "targetScore": 0, "limitTime": 0, "minX": -HALF_WIDTH, "maxX": HALF_WIDTH,
            "minZ": bounds[0], "maxZ": bounds[1], "noBugAreaMinX": 0, "noBugAreaMaxX": 0, "noBugAreaMinZ": 0,
            "noBugAreaMaxZ": 0, "bugsColonyPosArr": None}


def level_config(levels):
    return {"name": "LevelConfig", "components": [{
        "type": "MBattleDataConfig", "maxLevel": len(levels), "loopMaxLevel": len(levels),
        "killEnemyAddFeverBase": 0.1, "hitBlockAddFeverBase": 0.1, "getItemAddFeverBase": 0.25,
        "attackCutFatBase": ATTACK_CUT, "feverTime": 8,
        "levels": [{"level": lv.number, "limitTime": 40 + 4 * lv.number} for lv in levels]}]}


def startup_scene(levels):
    """The game's start-up scene: one object with the shell and the same level configuration."""
    config = level_config(levels)
    return {"roots": [{"name": "Game", "components": [{"type": "MGame"}] + config["components"]}]}


def main():
    levels = [Level(i + 1, d).build() for i, d in enumerate(DESIGN)]
    weakest = 0
    for level in levels:
        weakest = level.size_boss(weakest + 40)
    for theme in THEMES:
        for name, material in theme_materials(theme).items():
            write_json(RESOURCES / f"Materials/Battle/Theme_{theme}_{name}.mat", material)
    for level in levels:
        root, bounds = scene(level)
        write_json(RESOURCES / f"Scene/Battle/场景/{level.number:02d}.prefab", root, compact=True)
        write_json(RESOURCES / f"Data/Shared/Map/Battle/地图_{level.number}.json", map_record(level, bounds))
        hp, force = level.boss
        print(f"level {level.number}: rows {len(level.rows)}, good-path weight {weight_of(level.good_fat):.0f}, "
              f"boss {hp} hp / {force}")
    write_json(RESOURCES / "Scene/Battle/LevelConfig.prefab", level_config(levels))
    write_json(RESOURCES / "Scene/Startup.scene", startup_scene(levels))


if __name__ == "__main__":
    sys.exit(main())
