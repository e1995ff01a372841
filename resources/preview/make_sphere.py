#!/usr/bin/env python3
# Writes sphere.fbx, the scene that material previews are drawn on: a UV sphere of
# radius 1 m centred on the origin, 32 segments around and 16 rings, as quads with
# triangles at the poles, with per-corner normals and UVs and one material. ASCII FBX
# 7.4, in metres (UnitScaleFactor 100: FBX counts in centimetres), +Y up.
import math
import os

SEGMENTS, RINGS, RADIUS = 32, 16, 1.0


def sphere():
    """Vertices ring by ring from the north pole, and polygons as lists of corners
    (vertex index, u, v); u runs 0 to 1 around, so the seam's corners take u = 1."""
    positions = [(0.0, RADIUS, 0.0)]
    for ring in range(1, RINGS):
        polar = math.pi * ring / RINGS
        for segment in range(SEGMENTS):
            azimuth = 2 * math.pi * segment / SEGMENTS
            positions.append((RADIUS * math.sin(polar) * math.cos(azimuth), RADIUS * math.cos(polar),
                              -RADIUS * math.sin(polar) * math.sin(azimuth)))
    positions.append((0.0, -RADIUS, 0.0))
    south = len(positions) - 1

    def at(ring, segment):  # ring 0 is the north pole, RINGS the south pole
        index = 0 if ring == 0 else south if ring == RINGS else 1 + (ring - 1) * SEGMENTS + segment % SEGMENTS
        return index, segment / SEGMENTS, 1 - ring / RINGS

    def pole(ring, segment):
        index, _, v = at(ring, segment)
        return index, (segment + 0.5) / SEGMENTS, v

    polygons = []  # counter-clockwise seen from outside
    for segment in range(SEGMENTS):
        polygons.append([pole(0, segment), at(1, segment), at(1, segment + 1)])
    for ring in range(1, RINGS - 1):
        for segment in range(SEGMENTS):
            polygons.append([at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1),
                             at(ring, segment + 1)])
    for segment in range(SEGMENTS):
        polygons.append([at(RINGS - 1, segment), pole(RINGS, segment), at(RINGS - 1, segment + 1)])
    return positions, polygons


def numbers(values, per_line=12):
    text = [",".join(format_number(v) for v in values[i:i + per_line]) for i in range(0, len(values), per_line)]
    return ",\n\t\t\t\t".join(text)


def format_number(value):
    if isinstance(value, int):
        return str(value)
    return f"{value:.6f}".rstrip("0").rstrip(".") if value != 0 else "0"


def write(path):
    positions, polygons = sphere()
    vertices = [c for p in positions for c in p]
    index_list, normals, uvs, uv_index = [], [], [], []
    for polygon in polygons:
        for corner, (index, u, v) in enumerate(polygon):
            last = corner == len(polygon) - 1
            index_list.append(-index - 1 if last else index)  # FBX marks a polygon's last corner by ~index
            x, y, z = positions[index]
            normals += [x / RADIUS, y / RADIUS, z / RADIUS]
            uv_index.append(len(uvs) // 2)
            uvs += [u, v]
    lines = f'''; FBX 7.4.0 project file
; Written by resources/preview/make_sphere.py
FBXHeaderExtension:  {{
	FBXHeaderVersion: 1003
	FBXVersion: 7400
}}
GlobalSettings:  {{
	Version: 1000
	Properties70:  {{
		P: "UpAxis", "int", "Integer", "",1
		P: "UpAxisSign", "int", "Integer", "",1
		P: "FrontAxis", "int", "Integer", "",2
		P: "FrontAxisSign", "int", "Integer", "",1
		P: "CoordAxis", "int", "Integer", "",0
		P: "CoordAxisSign", "int", "Integer", "",1
		P: "UnitScaleFactor", "double", "Number", "",100
	}}
}}
Definitions:  {{
	Version: 100
	Count: 3
	ObjectType: "Model" {{
		Count: 1
	}}
	ObjectType: "Geometry" {{
		Count: 1
	}}
	ObjectType: "Material" {{
		Count: 1
	}}
}}
Objects:  {{
	Geometry: 1000, "Geometry::Sphere", "Mesh" {{
		Vertices: *{len(vertices)} {{
			a: {numbers(vertices)}
		}}
		PolygonVertexIndex: *{len(index_list)} {{
			a: {numbers(index_list)}
		}}
		GeometryVersion: 124
		LayerElementNormal: 0 {{
			Version: 101
			Name: ""
			MappingInformationType: "ByPolygonVertex"
			ReferenceInformationType: "Direct"
			Normals: *{len(normals)} {{
				a: {numbers(normals)}
			}}
		}}
		LayerElementUV: 0 {{
			Version: 101
			Name: "UVMap"
			MappingInformationType: "ByPolygonVertex"
			ReferenceInformationType: "IndexToDirect"
			UV: *{len(uvs)} {{
				a: {numbers(uvs)}
			}}
			UVIndex: *{len(uv_index)} {{
				a: {numbers(uv_index)}
			}}
		}}
		LayerElementMaterial: 0 {{
			Version: 101
			Name: ""
			MappingInformationType: "AllSame"
			ReferenceInformationType: "IndexToDirect"
			Materials: *1 {{
				a: 0
			}}
		}}
		Layer: 0 {{
			Version: 100
			LayerElement:  {{
				Type: "LayerElementNormal"
				TypedIndex: 0
			}}
			LayerElement:  {{
				Type: "LayerElementUV"
				TypedIndex: 0
			}}
			LayerElement:  {{
				Type: "LayerElementMaterial"
				TypedIndex: 0
			}}
		}}
	}}
	Model: 2000, "Model::Sphere", "Mesh" {{
		Version: 232
		Properties70:  {{
			P: "Lcl Translation", "Lcl Translation", "", "A",0,0,0
			P: "Lcl Rotation", "Lcl Rotation", "", "A",0,0,0
			P: "Lcl Scaling", "Lcl Scaling", "", "A",1,1,1
		}}
		Shading: T
		Culling: "CullingOff"
	}}
	Material: 3000, "Material::Preview", "" {{
		Version: 102
		ShadingModel: "phong"
		MultiLayer: 0
		Properties70:  {{
			P: "DiffuseColor", "Color", "", "A",0.8,0.8,0.8
			P: "SpecularColor", "Color", "", "A",0.2,0.2,0.2
			P: "Shininess", "Number", "", "A",20
			P: "Opacity", "Number", "", "A",1
		}}
	}}
}}
Connections:  {{
	C: "OO",2000,0
	C: "OO",1000,2000
	C: "OO",3000,2000
}}
'''
    with open(path, "w", newline="\n") as out:
        out.write(lines)


if __name__ == "__main__":
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sphere.fbx"))
