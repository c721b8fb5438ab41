"""The pet's skin textures: one 256 x 256 image per skin, split into regions that the meshes map onto
(pet_meshes.py): head and body as longitude (0 and 1 at the back, 0.5 at the front) by latitude
(0 at the top), the tail along its length, paws and ears plain."""
import math
import random

SIZE = 256

# u0, v0, u1, v1 in image coordinates (v down from the top row).
REGIONS = {
    "head": (0.0, 0.0, 0.5, 0.75),
    "body": (0.5, 0.0, 1.0, 0.75),
    "tail": (0.0, 0.75, 0.5, 1.0),
    "paw": (0.5, 0.75, 0.75, 1.0),
    "ear": (0.75, 0.75, 1.0, 1.0),
}


def _direction(u, v):
    theta, phi = math.pi * v, 2.0 * math.pi * u + math.pi
    return math.sin(theta) * math.sin(phi), math.cos(theta), math.sin(theta) * math.cos(phi)


def _angle(a, b):
    return math.acos(max(-1.0, min(1.0, sum(x * y for x, y in zip(a, b)))))


def _step(edge, x, soft=0.02):
    """0 below edge, 1 above, with a soft ramp of `soft` either side."""
    return max(0.0, min(1.0, (x - edge + soft) / (2 * soft)))


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Skin:
    """A fur colour, a lighter colour for belly, muzzle and paws, and a pattern."""

    def __init__(self, name, fur, light, mark, pattern, clips=None):
        self.name, self.fur, self.light, self.mark, self.pattern = name, fur, light, mark, pattern
        self.clips = clips or {}  # the skin's own clips, by the name of the clip they replace
        rng = random.Random(name)
        self.spots = []
        while len(self.spots) < 9:
            d = _direction(rng.random(), 0.12 + 0.7 * rng.random())
            if d[2] < 0.35:  # keep off the belly
                self.spots.append((d, 0.22 + 0.14 * rng.random()))

    def head(self, u, v):
        d = _direction(u, v)
        muzzle = 1.0 - _step(0.62, _angle(d, _direction(0.5, 0.72)), 0.05)
        c = self.fur
        if self.pattern == "stripes":
            front = abs(u - 0.5)
            forehead = 0.08 < v < 0.3 and any(abs(front - s) < 0.006 + 0.03 * (0.3 - v) for s in (0.0, 0.06))
            back = v < 0.7 and math.sin(v * 26.0 + 2.0 * math.cos(u * 6.283)) > 0.55 and (u < 0.22 or u > 0.78)
            if forehead or back:
                c = self.mark
        elif self.pattern == "spots":
            if _angle(d, _direction(0.38, 0.25)) < 0.36:
                c = self.mark
        return _mix(c, self.light, muzzle)

    def body(self, u, v):
        d = _direction(u, v)
        belly = 1.0 - _step(0.78, _angle(d, _direction(0.5, 0.66)), 0.05)
        c = self.fur
        if self.pattern == "stripes":
            wave = v * 9.0 + 0.25 * math.sin(u * 6.283 * 3.0)
            band = math.sin(wave * 6.283 * 0.5)
            sides = 1.0 - _step(0.25, d[2], 0.15)  # stripes on the back and flanks, not across the chest
            c = _mix(self.fur, self.mark, _step(0.45, band, 0.08) * (1.0 - _step(0.86, v, 0.04)) * sides)
        elif self.pattern == "spots":
            for centre, radius in self.spots:
                c = _mix(c, self.mark, 1.0 - _step(radius, _angle(d, centre), 0.03))
        else:
            c = _mix(self.fur, self.mark, 0.5 * max(0.0, -d[2]) * (1.0 - v))  # a darker back
        return _mix(c, self.light, belly)

    def tail(self, u, v):
        if v > 0.8:
            return self.light
        if self.pattern == "stripes" and math.sin(v * 30.0) > 0.2:
            return self.mark
        if self.pattern == "spots" and v > 0.55:
            return self.mark
        return self.fur

    def paw(self, u, v):
        return self.light

    def ear(self, u, v):
        return self.mark if self.pattern != "plain" and v < 0.3 else self.fur

    def pixel(self, x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        for region, (u0, v0, u1, v1) in REGIONS.items():
            if u0 <= u < u1 and v0 <= v < v1:
                c = getattr(self, region)((u - u0) / (u1 - u0), (v - v0) / (v1 - v0))
                return tuple(int(round(max(0, min(255, k)))) for k in c) + (255,)
        return (255, 0, 255, 255)

    def rows(self):
        return [[self.pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]


SKINS = [
    Skin("Ginger", fur=(255, 150, 62), light=(255, 240, 214), mark=(222, 98, 40), pattern="stripes"),
    Skin("Cream", fur=(255, 226, 172), light=(255, 252, 244), mark=(214, 142, 84), pattern="spots",
         clips={"Idle": "IdleHappy"}),
    Skin("GreyBlue", fur=(128, 164, 214), light=(240, 246, 255), mark=(94, 124, 176), pattern="plain"),
]
