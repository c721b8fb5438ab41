"""The pet's meshes: smooth parametric surfaces in glTF's frame (y up, the pet facing +z), each with
texture coordinates into its own region of the skin textures (pet_textures.REGIONS)."""
import math

from gltf_writer import Mesh, smooth_normals
from pet_textures import REGIONS, SIZE


def surface(shape, segments, rings, region):
    """A grid over shape(u, v) -> point, u around (0 and 1 at the back), v from top (0) to bottom (1).
    Triangles face outwards; rows that shrink to a point (poles, tips) give no triangles."""
    u0, v0, u1, v1 = REGIONS[region]
    inset = 1.5 / SIZE  # keeps filtering from reaching into the neighbouring region
    u0, v0, u1, v1 = u0 + inset, v0 + inset, u1 - inset, v1 - inset
    mesh = Mesh()
    for j in range(rings + 1):
        for i in range(segments + 1):
            u, v = i / segments, j / rings
            mesh.positions.append(shape(u, v))
            mesh.uvs.append((u0 + (u1 - u0) * u, v0 + (v1 - v0) * v))
    row = segments + 1
    for j in range(rings):
        for i in range(segments):
            a, b, c, d = j * row + i, j * row + i + 1, (j + 1) * row + i + 1, (j + 1) * row + i
            for tri in ((a, b, c), (a, c, d)):
                p = [mesh.positions[k] for k in tri]
                if p[0] != p[1] and p[1] != p[2] and p[0] != p[2]:
                    mesh.indices.extend(tri)
    if _signed_volume(mesh) < 0:
        for t in range(0, len(mesh.indices), 3):
            mesh.indices[t + 1], mesh.indices[t + 2] = mesh.indices[t + 2], mesh.indices[t + 1]
    mesh.normals = smooth_normals(mesh.positions, mesh.indices)
    return mesh


def morph(mesh, name, shape, segments, rings):
    """Adds the shape as a morph target of a mesh `surface` made with the same grid."""
    positions = [shape(i / segments, j / rings) for j in range(rings + 1) for i in range(segments + 1)]
    mesh.add_target(name, positions, smooth_normals(positions, mesh.indices))


def _signed_volume(mesh):
    p = mesh.positions
    total = 0.0
    for t in range(0, len(mesh.indices), 3):
        a, b, c = (p[i] for i in mesh.indices[t:t + 3])
        total += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                  a[2] * (b[0] * c[1] - b[1] * c[0]))
    return total


def _sphere(u, v):
    """Unit-sphere direction: u = 0 at the back (-z), 0.5 at the front (+z); v = 0 at the top."""
    theta, phi = math.pi * v, 2.0 * math.pi * u + math.pi
    return math.sin(theta) * math.sin(phi), math.cos(theta), math.sin(theta) * math.cos(phi)


def body_shape(width, height, depth, sag, belly):
    """A pear-shaped body standing on y = 0. `width` and `depth` are the lower body's radii: the
    chest keeps the slim body's, so the face and the paws under the chin stay clear as it fattens.
    `sag` widens it further towards the bottom, `belly` pushes the lower front forwards."""
    def shape(u, v):
        x, y, z = _sphere(u, v)
        low = max(0.0, min(1.0, (0.35 - y) / 0.9))
        w = SLIM_WIDTH + (width - SLIM_WIDTH) * low
        d = SLIM_DEPTH + (depth - SLIM_DEPTH) * low
        widen = 1.0 + sag * max(0.0, -y)
        flat = 0.86 if y < 0 else 1.0
        centre = height * 0.86
        front = max(0.0, z) ** 2 * max(0.0, min(1.0, (0.2 - y) / 0.6))
        return (w * x * widen, centre + height * y * flat, d * z * widen + belly * front)
    return shape


# Blend shape 0 at 100 is the fat pet, blend shape 1 at 100 (on top of shape 0) the very fat one.
SLIM_WIDTH, SLIM_DEPTH = 0.40, 0.38
BODY = dict(width=SLIM_WIDTH, height=0.40, depth=SLIM_DEPTH, sag=0.12, belly=0.05)
FAT = dict(width=0.50, height=0.42, depth=0.47, sag=0.3, belly=0.12)
FATTER = dict(width=0.60, height=0.46, depth=0.56, sag=0.4, belly=0.2)


def body():
    mesh = surface(body_shape(**BODY), 32, 22, "body")
    morph(mesh, "Fat", body_shape(**FAT), 32, 22)
    morph(mesh, "Fatter", body_shape(**FATTER), 32, 22)
    return mesh


def head():
    """A big round head with hamster cheeks puffing out low on the sides and a slightly flat face."""
    def shape(u, v):
        x, y, z = _sphere(u, v)
        cheeks = 1.0 + 0.13 * math.exp(-((y + 0.3) / 0.35) ** 2) * (0.4 + 0.6 * max(0.0, z))
        face = 0.92 if z > 0 else 1.0
        return (0.44 * x * cheeks, 0.35 * y, 0.36 * z * face * (1.0 + 0.05 * max(0.0, -y)))
    return surface(shape, 32, 22, "head")


def ear():
    """A rounded triangle standing on its base (y = 0), tip up, flattened front to back."""
    def shape(u, v):
        t = 1.0 - v  # 1 at the tip
        x, _, z = _sphere(u, 0.5)
        width = math.sin(math.acos(min(1.0, t * 1.02))) ** 0.8 * (1.0 - 0.35 * t)
        return (0.13 * width * x, 0.22 * t, 0.05 * width * z)
    return surface(shape, 16, 10, "ear")


def paw():
    """A small soft oval: front paws and feet (scaled by their nodes)."""
    def shape(u, v):
        x, y, z = _sphere(u, v)
        return (0.5 * x, 0.5 * y * (0.8 if y < 0 else 1.0), 0.5 * z)
    return surface(shape, 16, 10, "paw")


def tail():
    """A fluffy tail from its root at the origin, out backwards and curling up, with a round tip."""
    ctrl = [(0.0, 0.0, 0.0), (0.0, -0.02, -0.32), (0.0, 0.36, -0.38), (0.0, 0.50, -0.16)]

    def point(t):
        s = 1.0 - t
        w = (s ** 3, 3 * s * s * t, 3 * s * t * t, t ** 3)
        return tuple(sum(w[k] * ctrl[k][i] for k in range(4)) for i in range(3))

    def shape(u, v):
        t = v
        c = point(t)
        e = 1e-3
        a, b = point(max(0.0, t - e)), point(min(1.0, t + e))
        tangent = [b[i] - a[i] for i in range(3)]
        length = math.sqrt(sum(x * x for x in tangent))
        tangent = [x / length for x in tangent]
        normal = (0.0, -tangent[2], tangent[1])  # in the y-z plane, across the tangent
        radius = 0.085 * (1.0 - 0.3 * t) * (1.0 + 0.15 * math.sin(math.pi * t))
        if t > 0.82:
            radius *= math.sqrt(max(0.0, 1.0 - ((t - 0.82) / 0.18) ** 2))
        phi = 2.0 * math.pi * u
        return (c[0] + radius * math.cos(phi), c[1] + radius * math.sin(phi) * normal[1],
                c[2] + radius * math.sin(phi) * normal[2])
    return surface(shape, 14, 24, "tail")


def all_meshes():
    return {"Body": body(), "Head": head(), "Ear": ear(), "Paw": paw(), "Tail": tail()}
