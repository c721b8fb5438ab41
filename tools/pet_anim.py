"""The pet's clips (keyframed part poses, smoothed with Catmull-Rom slopes) and its animator
controller: the parameters the game sets, states named like the game's action types, and the
transitions between them."""
from pet_rig import rest

REST = rest()
POS, ROT, SCALE = "localPosition", "localEulerAngles", "localScale"
REST_OF = {POS: "position", ROT: "euler", SCALE: "scale"}


class Clip:
    """`rest` maps part paths to parts (pet_rig.part); the pet's own rig unless told."""

    def __init__(self, name, length, loop, rest=None):
        self.name, self.length, self.loop = name, length, loop
        self.rest = rest or REST
        self.curves, self.events = [], []

    def track(self, path, prop, keys):
        """Keys (time, value) as offsets from the rest pose: added for positions and angles,
        multiplied for scales."""
        base = self.rest[path][REST_OF[prop]]
        if prop == SCALE:
            absolute = [(t, tuple(b * k for b, k in zip(base, v))) for t, v in keys]
        else:
            absolute = [(t, tuple(b + k for b, k in zip(base, v))) for t, v in keys]
        if self.loop and absolute[-1][0] < self.length:
            absolute.append((self.length, absolute[0][1]))
        self.curves.append((path, prop, absolute))
        return self

    def event(self, time, name, argument=""):
        self.events.append({"time": time, "name": name, "argument": argument})
        return self

    def _slopes(self, keys):
        n = len(keys)
        out = []
        for i in range(n):
            if self.loop and n > 2 and (i == 0 or i == n - 1):
                (ta, va), (tb, vb) = keys[n - 2], keys[1]
                ta -= self.length  # the key before the loop's end, one pass earlier
                out.append(tuple((b - a) / (tb - ta) for a, b in zip(va, vb)))
            elif 0 < i < n - 1:
                (ta, va), (tb, vb) = keys[i - 1], keys[i + 1]
                out.append(tuple((b - a) / (tb - ta) for a, b in zip(va, vb)))
            else:
                out.append((0.0, 0.0, 0.0))
        return out

    def json(self):
        curves = []
        for path, prop, keys in self.curves:
            slopes = self._slopes(keys)
            curves.append({"path": path, "property": prop, "keys": [
                {"time": round(t, 4), "value": [round(x, 4) for x in v], "inTangent": [round(x, 4) for x in s],
                 "outTangent": [round(x, 4) for x in s]} for (t, v), s in zip(keys, slopes)]})
        out = {"name": self.name, "length": self.length, "loop": self.loop, "curves": curves}
        if self.events:
            out["events"] = self.events
        return out


def _eyes(clip, keys):
    for side in "LR":
        clip.track("Rig/Head/Eye" + side, SCALE, keys)


def _ears(clip, keys_l):
    """Ear angles for the left ear; the right one mirrors them (y and z turn the other way)."""
    clip.track("Rig/Head/EarL", ROT, keys_l)
    clip.track("Rig/Head/EarR", ROT, [(t, (x, -y, -z)) for t, (x, y, z) in keys_l])


def idle():
    c = Clip("Idle", 2.4, True)
    c.track("Rig/Body", SCALE, [(0, (1, 1, 1)), (1.2, (0.985, 1.035, 0.985))])
    c.track("Rig/Head", POS, [(0, (0, 0, 0)), (1.2, (0, 0.018, 0))])
    c.track("Rig/Head", ROT, [(0, (0, 0, 0)), (0.6, (0, 4, 3)), (1.2, (0, 0, 0)), (1.8, (0, -4, -3))])
    _ears(c, [(0, (0, 0, 0)), (1.5, (0, 0, 0)), (1.6, (-14, 0, 6)), (1.75, (0, 0, 0))])
    _eyes(c, [(0, (1, 1, 1)), (1.9, (1, 1, 1)), (1.98, (1.05, 0.12, 1)), (2.08, (1, 1, 1))])
    c.track("Rig/Tail", ROT, [(0, (0, -12, 0)), (1.2, (0, 12, 0))])
    for side, phase in (("L", 0), ("R", 0.3)):
        c.track("Rig/Arm" + side, ROT, [(phase, (0, 0, 0)), (1.2 + phase, (-6, 0, 0))])
    return c


def idle_happy():
    """The cream skin's own idle: a little side-to-side sway with a wagging tail."""
    c = Clip("IdleHappy", 1.2, True)
    c.track("Rig", ROT, [(0, (0, 0, -6)), (0.6, (0, 0, 6))])
    c.track("Rig", POS, [(0, (0.03, 0, 0)), (0.3, (0, 0.03, 0)), (0.6, (-0.03, 0, 0)), (0.9, (0, 0.03, 0))])
    c.track("Rig/Head", ROT, [(0, (0, 0, 8)), (0.6, (0, 0, -8))])
    _ears(c, [(0, (0, 0, 0)), (0.3, (-10, 0, 6)), (0.6, (0, 0, 0)), (0.9, (-10, 0, 6))])
    c.track("Rig/Tail", ROT, [(0, (0, -25, 0)), (0.6, (0, 25, 0))])
    for side, phase in (("L", 0), ("R", 0.6)):
        c.track("Rig/Arm" + side, ROT, [(phase, (0, 0, 0)), (phase + 0.3, (-25, 0, 0)), (phase + 0.6, (0, 0, 0))])
    _eyes(c, [(0, (1, 1, 1)), (0.5, (1, 1, 1)), (0.56, (1.05, 0.12, 1)), (0.64, (1, 1, 1))])
    return c


def run():
    """Two bouncy hops a cycle; the state's speed follows "RunSpeed"."""
    c = Clip("Run", 0.5, True)
    c.track("Rig", POS, [(0, (0, 0, 0)), (0.125, (0, 0.11, 0)), (0.25, (0, 0, 0)), (0.375, (0, 0.11, 0))])
    c.track("Rig", SCALE, [(0, (1.07, 0.9, 1.07)), (0.07, (0.97, 1.05, 0.97)), (0.125, (0.98, 1.03, 0.98)),
                           (0.25, (1.07, 0.9, 1.07)), (0.32, (0.97, 1.05, 0.97)), (0.375, (0.98, 1.03, 0.98))])
    c.track("Rig", ROT, [(0, (8, 0, 3)), (0.25, (8, 0, -3))])
    c.track("Rig/ArmL", ROT, [(0, (-55, 0, 0)), (0.25, (35, 0, 0))])
    c.track("Rig/ArmR", ROT, [(0, (35, 0, 0)), (0.25, (-55, 0, 0))])
    c.track("Rig/LegL", ROT, [(0, (35, 0, 0)), (0.25, (-40, 0, 0))])
    c.track("Rig/LegR", ROT, [(0, (-40, 0, 0)), (0.25, (35, 0, 0))])
    c.track("Rig/Head", ROT, [(0, (4, 0, -2)), (0.125, (-3, 0, 0)), (0.25, (4, 0, 2)), (0.375, (-3, 0, 0))])
    _ears(c, [(0, (-18, 0, 10)), (0.125, (6, 0, -4)), (0.25, (-18, 0, 10)), (0.375, (6, 0, -4))])
    c.track("Rig/Tail", ROT, [(0, (-15, -18, 0)), (0.25, (-15, 18, 0))])
    return c.event(0.0, "OnFootstep", "left").event(0.25, "OnFootstep", "right")


def light_attack():
    """A quick paw swipe; it lands at 0.28 s, when the game resolves the hit."""
    c = Clip("LightAttack", 0.5, False)
    c.track("Rig/ArmR", ROT, [(0, (0, 0, 0)), (0.14, (-150, 0, -20)), (0.28, (20, 0, 10)), (0.5, (0, 0, 0))])
    c.track("Rig/ArmL", ROT, [(0, (0, 0, 0)), (0.14, (-30, 0, 0)), (0.28, (0, 0, 0))])
    c.track("Rig", ROT, [(0, (0, 0, 0)), (0.14, (-8, -15, 0)), (0.28, (14, 12, 0)), (0.5, (0, 0, 0))])
    c.track("Rig", POS, [(0, (0, 0, 0)), (0.28, (0, 0, 0.12)), (0.5, (0, 0, 0))])
    _ears(c, [(0, (0, 0, 0)), (0.14, (-20, 0, 15)), (0.5, (0, 0, 0))])
    _eyes(c, [(0, (1, 1, 1)), (0.2, (1.05, 0.55, 1)), (0.4, (1, 1, 1))])
    return c.event(0.28, "OnAttackHit", "light")


def heavy_attack():
    """Wind up, then a body-slam lunge; it lands at 0.28 s."""
    c = Clip("HeavyAttack", 0.5, False)
    c.track("Rig", POS, [(0, (0, 0, 0)), (0.14, (0, -0.02, -0.12)), (0.28, (0, 0.16, 0.42)), (0.5, (0, 0, 0))])
    c.track("Rig", ROT, [(0, (0, 0, 0)), (0.14, (-16, 0, 0)), (0.28, (24, 0, 0)), (0.5, (0, 0, 0))])
    c.track("Rig", SCALE, [(0, (1, 1, 1)), (0.14, (1.1, 0.86, 1.1)), (0.28, (0.92, 1.08, 1.12)), (0.5, (1, 1, 1))])
    for side in "LR":
        c.track("Rig/Arm" + side, ROT, [(0, (0, 0, 0)), (0.14, (40, 0, 0)), (0.28, (-100, 0, 0)), (0.5, (0, 0, 0))])
    _ears(c, [(0, (0, 0, 0)), (0.28, (-35, 0, 20)), (0.5, (0, 0, 0))])
    c.track("Rig/Tail", ROT, [(0, (0, 0, 0)), (0.14, (-30, 0, 0)), (0.28, (25, 0, 0)), (0.5, (0, 0, 0))])
    return c.event(0.28, "OnAttackHit", "heavy")


def hurt():
    c = Clip("Hurt", 0.5, False)
    c.track("Rig", POS, [(0, (0, 0, 0)), (0.08, (0, 0, -0.16)), (0.5, (0, 0, 0))])
    c.track("Rig", ROT, [(0, (0, 0, 0)), (0.08, (-20, 0, 0)), (0.3, (-6, 0, 0)), (0.5, (0, 0, 0))])
    c.track("Rig", SCALE, [(0, (1, 1, 1)), (0.08, (1.12, 0.84, 1.12)), (0.2, (0.96, 1.04, 0.96)), (0.5, (1, 1, 1))])
    c.track("Rig/Head", ROT, [(0, (0, 0, 0)), (0.12, (0, 0, 12)), (0.2, (0, 0, -10)), (0.28, (0, 0, 7)),
                              (0.36, (0, 0, -4)), (0.5, (0, 0, 0))])
    _eyes(c, [(0, (1, 1, 1)), (0.05, (1.1, 0.15, 1)), (0.32, (1.1, 0.15, 1)), (0.42, (1, 1, 1))])
    _ears(c, [(0, (0, 0, 0)), (0.08, (-40, 0, 30)), (0.5, (0, 0, 0))])
    return c.event(0.0, "OnHurt")


def die():
    """Topples over backwards onto its back, paws in the air, and stays down."""
    c = Clip("Die", 1.0, False)
    c.track("Rig", ROT, [(0, (0, 0, 0)), (0.15, (10, 0, 0)), (0.45, (-100, 0, 0)), (0.6, (-84, 0, 0)),
                         (0.72, (-92, 0, 0)), (1.0, (-90, 0, 0))])
    c.track("Rig", POS, [(0, (0, 0, 0)), (0.15, (0, 0.06, 0.02)), (0.45, (0, 0.3, -0.3)), (1.0, (0, 0.3, -0.3))])
    _eyes(c, [(0, (1, 1, 1)), (0.4, (1, 1, 1)), (0.5, (1.1, 0.1, 1)), (1.0, (1.1, 0.1, 1))])
    _ears(c, [(0, (0, 0, 0)), (0.5, (-30, 0, 40)), (1.0, (-30, 0, 40))])
    for side, sign in (("L", -1), ("R", 1)):
        c.track("Rig/Arm" + side, ROT, [(0, (0, 0, 0)), (0.5, (-70, 0, 25 * sign)), (0.8, (-60, 0, 30 * sign)),
                                        (1.0, (-65, 0, 30 * sign))])
        c.track("Rig/Leg" + side, ROT, [(0, (0, 0, 0)), (0.5, (-60, 0, 0)), (1.0, (-55, 0, 0))])
    c.track("Rig/Tail", ROT, [(0, (0, 0, 0)), (0.5, (40, 0, 0)), (1.0, (45, 0, 0))])
    return c.event(0.45, "OnDieLand")


def win():
    """Happy hops, paws to the cheeks."""
    c = Clip("Win", 0.8, True)
    c.track("Rig", POS, [(0, (0, 0, 0)), (0.05, (0, 0, 0)), (0.4, (0, 0.42, 0)), (0.75, (0, 0, 0))])
    c.track("Rig", SCALE, [(0, (1.1, 0.86, 1.1)), (0.12, (0.94, 1.08, 0.94)), (0.4, (1, 1, 1)),
                           (0.7, (0.98, 1.02, 0.98))])
    c.track("Rig", ROT, [(0, (0, 0, 0)), (0.4, (-6, 0, 0))])
    for side, sign in (("L", -1), ("R", 1)):
        c.track("Rig/Arm" + side, ROT, [(0, (-85, 0, 10 * sign)), (0.4, (-110, 0, 20 * sign))])
    c.track("Rig/Tail", ROT, [(0, (-20, -30, 0)), (0.2, (-20, 30, 0)), (0.4, (-20, -30, 0)), (0.6, (-20, 30, 0))])
    _ears(c, [(0, (-10, 0, 10)), (0.4, (10, 0, -8))])
    _eyes(c, [(0, (1.05, 0.35, 1)), (0.4, (1.05, 0.35, 1))])  # happy squint
    return c.event(0.05, "OnWinJump")


def leisure():
    """Looks around, then grooms its face with a paw."""
    c = Clip("Leisure", 2.0, False)
    c.track("Rig/Head", ROT, [(0, (0, 0, 0)), (0.35, (0, 35, 6)), (0.7, (0, 35, 6)), (1.0, (0, -35, -6)),
                              (1.3, (0, -35, -6)), (1.6, (6, 0, 0)), (2.0, (0, 0, 0))])
    c.track("Rig/ArmR", ROT, [(0, (0, 0, 0)), (1.3, (0, 0, 0)), (1.5, (-110, 0, -25)), (1.6, (-95, 0, -15)),
                              (1.7, (-110, 0, -25)), (1.8, (-95, 0, -15)), (2.0, (0, 0, 0))])
    _ears(c, [(0, (0, 0, 0)), (0.4, (-12, 0, 8)), (0.9, (6, 0, -4)), (2.0, (0, 0, 0))])
    _eyes(c, [(0, (1, 1, 1)), (1.45, (1, 1, 1)), (1.55, (1.05, 0.2, 1)), (1.85, (1.05, 0.2, 1)), (2.0, (1, 1, 1))])
    c.track("Rig/Tail", ROT, [(0, (0, 0, 0)), (0.5, (0, 25, 0)), (1.0, (0, -25, 0)), (1.5, (0, 25, 0)),
                              (2.0, (0, 0, 0))])
    return c


def jump():
    c = Clip("Jump", 0.6, False)
    c.track("Rig", POS, [(0, (0, 0, 0)), (0.1, (0, -0.02, 0)), (0.3, (0, 0.5, 0)), (0.5, (0, 0, 0)), (0.6, (0, 0, 0))])
    c.track("Rig", SCALE, [(0, (1, 1, 1)), (0.1, (1.12, 0.84, 1.12)), (0.18, (0.92, 1.1, 0.92)), (0.3, (1, 1, 1)),
                           (0.5, (1.1, 0.88, 1.1)), (0.6, (1, 1, 1))])
    for side in "LR":
        c.track("Rig/Arm" + side, ROT, [(0, (0, 0, 0)), (0.3, (-70, 0, 0)), (0.6, (0, 0, 0))])
        c.track("Rig/Leg" + side, ROT, [(0, (0, 0, 0)), (0.3, (30, 0, 0)), (0.6, (0, 0, 0))])
    _ears(c, [(0, (0, 0, 0)), (0.3, (25, 0, -10)), (0.5, (-20, 0, 15)), (0.6, (0, 0, 0))])
    return c.event(0.1, "OnJump").event(0.5, "OnLand")


def fever():
    """Curled into a ball round the model's origin, which the game spins about its x axis."""
    c = Clip("Fever", 0.4, True)
    c.track("Rig", POS, [(0, (0, -0.5, 0.0)), (0.2, (0, -0.5, 0.0))])
    c.track("Rig", SCALE, [(0, (1.02, 0.98, 1.02)), (0.2, (0.98, 1.02, 0.98))])
    c.track("Rig/Head", POS, [(0, (0, -0.2, 0.1)), (0.2, (0, -0.2, 0.1))])
    c.track("Rig/Head", ROT, [(0, (22, 0, 0)), (0.2, (22, 0, 0))])
    _ears(c, [(0, (-55, 0, 25)), (0.2, (-50, 0, 25))])
    _eyes(c, [(0, (1.05, 0.3, 1)), (0.2, (1.05, 0.3, 1))])
    for side in "LR":
        c.track("Rig/Arm" + side, POS, [(0, (0, -0.1, -0.08)), (0.2, (0, -0.1, -0.08))])
        c.track("Rig/Leg" + side, POS, [(0, (0, 0.12, -0.05)), (0.2, (0, 0.12, -0.05))])
    c.track("Rig/Tail", ROT, [(0, (-70, 0, 0)), (0.2, (-70, 0, 0))])
    return c


def angry():
    c = Clip("Angry", 1.0, False)
    c.track("Rig", SCALE, [(0, (1, 1, 1)), (0.12, (1.1, 0.88, 1.1)), (0.25, (1, 1.02, 1)), (0.37, (1.1, 0.88, 1.1)),
                           (0.5, (1, 1.02, 1)), (1.0, (1, 1, 1))])
    c.track("Rig/Head", ROT, [(0, (0, 0, 0)), (0.15, (10, 0, 0)), (0.6, (10, 0, 0)), (0.7, (10, 0, 8)),
                              (0.8, (10, 0, -8)), (1.0, (0, 0, 0))])
    _ears(c, [(0, (0, 0, 0)), (0.15, (-45, 0, 35)), (0.85, (-45, 0, 35)), (1.0, (0, 0, 0))])
    _eyes(c, [(0, (1, 1, 1)), (0.15, (1.1, 0.5, 1)), (0.85, (1.1, 0.5, 1)), (1.0, (1, 1, 1))])
    for side in "LR":
        c.track("Rig/Arm" + side, ROT, [(0, (0, 0, 0)), (0.15, (-60, 0, 0)), (0.25, (-20, 0, 0)), (0.37, (-60, 0, 0)),
                                        (0.5, (-20, 0, 0)), (1.0, (0, 0, 0))])
    c.track("Rig/Tail", ROT, [(0, (0, 0, 0)), (0.2, (-40, 0, 0)), (0.9, (-40, 0, 0)), (1.0, (0, 0, 0))])
    return c


def sad():
    c = Clip("Sad", 2.0, True)
    c.track("Rig/Head", ROT, [(0, (18, 0, 4)), (1.0, (20, 0, -4))])
    _ears(c, [(0, (-25, 0, 55)), (1.0, (-28, 0, 58))])
    _eyes(c, [(0, (1, 0.7, 1)), (1.0, (1, 0.65, 1))])
    c.track("Rig", SCALE, [(0, (1.03, 0.95, 1.03)), (1.0, (1.04, 0.94, 1.04))])
    c.track("Rig/Tail", ROT, [(0, (40, 0, 0)), (1.0, (42, 0, 0))])
    return c


def dizzy():
    c = Clip("Dizzy", 1.2, True)
    c.track("Rig", ROT, [(0, (8, 0, 0)), (0.3, (0, 0, 8)), (0.6, (-8, 0, 0)), (0.9, (0, 0, -8))])
    c.track("Rig/Head", ROT, [(0, (0, 0, 10)), (0.3, (-10, 0, 0)), (0.6, (0, 0, -10)), (0.9, (10, 0, 0))])
    _eyes(c, [(0, (1.1, 0.4, 1)), (0.6, (0.9, 0.6, 1))])
    _ears(c, [(0, (-10, 0, 20)), (0.6, (5, 0, 0))])
    return c


def defense():
    c = Clip("Defense", 1.0, True)
    c.track("Rig", POS, [(0, (0, -0.05, -0.03)), (0.5, (0, -0.06, -0.03))])
    c.track("Rig", SCALE, [(0, (1.06, 0.9, 1.06)), (0.5, (1.07, 0.89, 1.07))])
    for side, sign in (("L", -1), ("R", 1)):
        c.track("Rig/Arm" + side, ROT, [(0, (-95, 0, -35 * sign)), (0.5, (-100, 0, -35 * sign))])
    c.track("Rig/Head", ROT, [(0, (14, 0, 0)), (0.5, (15, 0, 0))])
    _ears(c, [(0, (-40, 0, 30)), (0.5, (-42, 0, 30))])
    _eyes(c, [(0, (1.1, 0.2, 1)), (0.5, (1.1, 0.2, 1))])
    return c


CLIPS = [idle(), idle_happy(), run(), light_attack(), heavy_attack(), hurt(), die(), win(), leisure(), jump(), fever(), angry(),
         sad(), dizzy(), defense()]


# The animator parameters the game sets on every role.
ROLE_PARAMETERS = [
    {"name": "State", "type": "Int", "default": 1},
    {"name": "RunSpeed", "type": "Float", "default": 1},
    {"name": "Fat", "type": "Float", "default": 0},
    {"name": "Attack", "type": "Trigger"},
    {"name": "Hurt", "type": "Trigger"},
]


def when(parameter, mode, threshold=None):
    """A transition's condition on an animator parameter."""
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def to(state, *conditions, duration=0.1, exit_time=None):
    """A transition to `state` when all conditions hold (and, with exit_time, once that much of the
    clip has played)."""
    t = {"to": state, "duration": duration, "conditions": list(conditions)}
    if exit_time is not None:
        t["hasExitTime"], t["exitTime"] = True, exit_time
    return t


def controller(clip_path):
    """The animator controller; clip_path(name) is a clip's resource path."""
    alive = [when("State", "NotEqual", 5), when("State", "NotEqual", 14)]

    def state(name, clip=None, transitions=(), **extra):
        s = {"name": name, "clip": clip_path(clip or name), "transitions": list(transitions)}
        s.update(extra)
        return s

    back_to_idle = to("Idle", exit_time=1.0, duration=0.12)
    states = [
        state("Idle", transitions=[to("Run", when("State", "Equals", 2), duration=0.12),
                                   to("Jump", when("State", "Equals", 8)),
                                   to("Leisure", when("Leisure", "If"), duration=0.2)]),
        state("Run", speedParameter="RunSpeed", transitions=[to("Idle", when("State", "NotEqual", 2), duration=0.12)]),
        state("LightAttack", transitions=[back_to_idle]),
        state("HeavyAttack", transitions=[back_to_idle]),
        state("Hurt", transitions=[back_to_idle]),
        state("Die", transitions=[to("Idle", *alive, duration=0.3)]),
        state("Win", transitions=[to("Idle", when("State", "NotEqual", 6), when("State", "NotEqual", 16))]),
        state("Leisure", transitions=[back_to_idle, to("Run", when("State", "Equals", 2), duration=0.15)]),
        state("Jump", transitions=[back_to_idle]),
        state("Fever", transitions=[to("Idle", when("State", "NotEqual", 9), duration=0.1)]),
        state("Angry", transitions=[back_to_idle]),
        state("Sad", transitions=[to("Idle", when("State", "NotEqual", 27), duration=0.2)]),
        state("Wound", "Sad", transitions=[to("Idle", when("State", "NotEqual", 28), duration=0.2)]),
        state("Dizzy", transitions=[back_to_idle]),
        state("Defense", transitions=[to("Idle", when("State", "NotEqual", 18), duration=0.15)]),
        state("HitBySkill01", "Hurt", transitions=[to("Idle", when("State", "NotEqual", 19),
                                                      when("ByHitSkill", "Equals", 0), exit_time=1.0)]),
    ]
    any_state = [
        to("Die", when("State", "Equals", 5), duration=0.05),
        to("Die", when("State", "Equals", 14), duration=0.05),
        to("Hurt", when("Hurt", "If"), *alive, duration=0.05),
        to("HeavyAttack", when("Attack", "If"), *alive, duration=0.05),
        to("LightAttack", when("LightAttack", "If"), *alive, duration=0.05),
        to("Jump", when("Jump", "If"), *alive, duration=0.05),
        to("Jump", when("Throw", "If"), *alive, duration=0.05),
        to("Fever", when("State", "Equals", 9), duration=0.1),
        to("Win", when("State", "Equals", 6), duration=0.15),
        to("Win", when("State", "Equals", 16), duration=0.15),
        to("Defense", when("State", "Equals", 18), duration=0.1),
        to("HitBySkill01", when("State", "Equals", 19), duration=0.05),
        to("HitBySkill01", when("ByHitSkill", "NotEqual", 0), *alive, duration=0.05),
        to("Sad", when("State", "Equals", 27), duration=0.2),
        to("Wound", when("State", "Equals", 28), duration=0.2),
    ]
    parameters = ROLE_PARAMETERS + [
        {"name": "LightAttack", "type": "Trigger"},
        {"name": "Jump", "type": "Trigger"},
        {"name": "Leisure", "type": "Trigger"},
        {"name": "Throw", "type": "Trigger"},
        {"name": "ByHitSkill", "type": "Int", "default": 0},
    ]
    return {"parameters": parameters,
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states, "anyState": any_state}]}
