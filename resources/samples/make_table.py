#!/usr/bin/env python3
# Writes table.gltf, the shipped glTF 2.0 sample: a table 1.2 m wide, 0.8 m deep and
# 0.75 m high, in metres with +Y up as glTF defines them, its top centred over the origin
# on the floor. Everything is embedded as data URIs: the geometry buffer and the top's
# 16x16 PNG wood texture. The four legs are one mesh placed by four nodes.
import base64
import json
import os
import struct
import zlib

WIDTH, DEPTH, HEIGHT = 1.2, 0.8, 0.75  # along x, z and y
TOP_THICKNESS, LEG_SIDE, LEG_INSET = 0.04, 0.05, 0.05


def box(low, high):
    """Six quads of a box, outward and counter-clockwise, with normals and 0..1 UVs."""
    (x0, y0, z0), (x1, y1, z1) = low, high
    faces = [  # normal, four corners counter-clockwise seen from outside
        ((1, 0, 0), [(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)]),
        ((-1, 0, 0), [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)]),
        ((0, 1, 0), [(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]),
        ((0, 0, 1), [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]),
        ((0, 0, -1), [(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)]),
    ]
    positions, normals, uvs, indices = [], [], [], []
    for normal, corners in faces:
        first = len(positions)
        positions += corners
        normals += [normal] * 4
        uvs += [(0, 1), (1, 1), (1, 0), (0, 0)]
        indices += [first, first + 1, first + 2, first, first + 2, first + 3]
    return positions, normals, uvs, indices


def png(width, height, pixel):
    """An RGB PNG with pixel(x, y) -> (r, g, b)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def wood(x, y):
    # Light and dark grain bands along the texture's width.
    band = (y * 5 + (x // 5)) % 16
    shade = 30 if band < 4 else 0
    return (190 - shade, 135 - shade, 80 - shade)


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def add(self, values, kind, component, fmt, target):
        while len(self.data) % 4:
            self.data.append(0)
        flat = [c for v in values for c in (v if isinstance(v, tuple) else (v,))]
        start = len(self.data)
        self.data += struct.pack("<%d%s" % (len(flat), fmt), *flat)
        self.views.append({"buffer": 0, "byteOffset": start, "byteLength": len(self.data) - start, "target": target})
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(values), "type": kind}
        if kind == "VEC3" and target == 34962:
            accessor["min"] = [round(min(v[i] for v in values), 6) for i in range(3)]
            accessor["max"] = [round(max(v[i] for v in values), 6) for i in range(3)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def primitive(buffer, shape, material, textured):
    positions, normals, uvs, indices = shape
    attributes = {"POSITION": buffer.add(positions, "VEC3", 5126, "f", 34962),
                  "NORMAL": buffer.add(normals, "VEC3", 5126, "f", 34962)}
    if textured:
        attributes["TEXCOORD_0"] = buffer.add(uvs, "VEC2", 5126, "f", 34962)
    return {"attributes": attributes, "indices": buffer.add(indices, "SCALAR", 5123, "H", 34963),
            "material": material}


def main():
    buffer = Buffer()
    legHeight = HEIGHT - TOP_THICKNESS
    top = box((-WIDTH / 2, legHeight, -DEPTH / 2), (WIDTH / 2, HEIGHT, DEPTH / 2))
    leg = box((-LEG_SIDE / 2, 0, -LEG_SIDE / 2), (LEG_SIDE / 2, legHeight, LEG_SIDE / 2))
    meshes = [{"name": "top", "primitives": [primitive(buffer, top, 0, True)]},
              {"name": "leg", "primitives": [primitive(buffer, leg, 1, False)]}]
    legX, legZ = round(WIDTH / 2 - LEG_INSET, 6), round(DEPTH / 2 - LEG_INSET, 6)
    corners = [(legX, legZ), (-legX, legZ), (-legX, -legZ), (legX, -legZ)]
    nodes = [{"name": "table", "children": list(range(1, 6))}, {"name": "top", "mesh": 0}]
    nodes += [{"name": "leg%d" % (i + 1), "mesh": 1, "translation": [x, 0, z]} for i, (x, z) in enumerate(corners)]
    texture = png(16, 16, wood)
    gltf = {
        "asset": {"version": "2.0", "generator": "make_table.py of Tessaline"},
        "scene": 0,
        "scenes": [{"name": "table", "nodes": [0]}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": [
            {"name": "wood", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}, "metallicFactor": 0.0,
                                                      "roughnessFactor": 0.8}},
            {"name": "dark grey", "pbrMetallicRoughness": {"baseColorFactor": [0.25, 0.25, 0.27, 1.0],
                                                           "metallicFactor": 0.0, "roughnessFactor": 0.6}},
        ],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}],
        "images": [{"name": "wood", "mimeType": "image/png",
                    "uri": "data:image/png;base64," + base64.b64encode(texture).decode("ascii")}],
        "accessors": buffer.accessors,
        "bufferViews": buffer.views,
        "buffers": [{"byteLength": len(buffer.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buffer.data)).decode("ascii")}],
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "table.gltf")
    with open(out, "w") as file:
        json.dump(gltf, file, indent=1)
        file.write("\n")


main()
