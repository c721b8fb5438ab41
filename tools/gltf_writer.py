"""Minimal glTF 2.0 binary (.glb) writing for generated meshes (standard library only).

A mesh here is a triangle list in glTF's own frame (right-handed, y up, the asset facing +z), front
faces counter-clockwise: the engine's importer converts it to its own conventions.
"""
import json
import math
import struct


class Mesh:
    def __init__(self):
        self.positions = []  # (x, y, z)
        self.normals = []
        self.uvs = []  # (u, v), v down from the image's top row
        self.indices = []  # three per triangle
        self.targets = []  # (name, position deltas, normal deltas)

    def add_target(self, name, positions, normals):
        dp = [tuple(a - b for a, b in zip(p, q)) for p, q in zip(positions, self.positions)]
        dn = [tuple(a - b for a, b in zip(p, q)) for p, q in zip(normals, self.normals)]
        self.targets.append((name, dp, dn))


def smooth_normals(positions, indices):
    """Area-weighted vertex normals; vertices at the same place (seams, poles) share theirs."""
    key = [tuple(round(c, 5) for c in p) for p in positions]
    acc = {}
    for t in range(0, len(indices), 3):
        a, b, c = (positions[i] for i in indices[t:t + 3])
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        for i in indices[t:t + 3]:
            s = acc.setdefault(key[i], [0.0, 0.0, 0.0])
            for k in range(3):
                s[k] += n[k]
    out = []
    for k in key:
        n = acc.get(k, [0.0, 1.0, 0.0])
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        out.append(tuple(c / length for c in n))
    return out


def _bounds(vectors):
    return [min(v[i] for v in vectors) for i in range(3)], [max(v[i] for v in vectors) for i in range(3)]


def glb(name, mesh):
    """The bytes of a .glb holding one node with `mesh` (its morph targets named in extras)."""
    blob = bytearray()
    views, accessors = [], []

    def add(data, target, count, type_, component, bounds=None):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        acc = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": type_}
        if bounds:
            acc["min"], acc["max"] = bounds
        accessors.append(acc)
        return len(accessors) - 1

    def vec3(values):
        return add(b"".join(struct.pack("<3f", *v) for v in values), 34962, len(values), "VEC3", 5126,
                   _bounds(values))

    attributes = {"POSITION": vec3(mesh.positions), "NORMAL": vec3(mesh.normals)}
    attributes["TEXCOORD_0"] = add(b"".join(struct.pack("<2f", *uv) for uv in mesh.uvs), 34962, len(mesh.uvs),
                                   "VEC2", 5126)
    wide = len(mesh.positions) > 65535
    indices = add(struct.pack("<%d%s" % (len(mesh.indices), "I" if wide else "H"), *mesh.indices), 34963,
                  len(mesh.indices), "SCALAR", 5125 if wide else 5123)
    primitive = {"attributes": attributes, "indices": indices, "mode": 4}
    gltf_mesh = {"name": name, "primitives": [primitive]}
    if mesh.targets:
        primitive["targets"] = [{"POSITION": vec3(dp), "NORMAL": vec3(dn)} for _, dp, dn in mesh.targets]
        gltf_mesh["weights"] = [0.0] * len(mesh.targets)
        gltf_mesh["extras"] = {"targetNames": [n for n, _, _ in mesh.targets]}
    while len(blob) % 4:
        blob.append(0)
    doc = {"asset": {"version": "2.0", "generator": "Pet Run tools/make_pet.py"}, "scene": 0,
           "scenes": [{"nodes": [0]}], "nodes": [{"name": name, "mesh": 0}], "meshes": [gltf_mesh],
           "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(blob)}]}
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(blob), 0x004E4942) + bytes(blob)
    return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body
