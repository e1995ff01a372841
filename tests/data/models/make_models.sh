#!/usr/bin/env bash
# Makes the model fixtures of the import tests. The OBJ, its MTL and the TGA texture are
# written here by hand; export_models.cpp converts the OBJ with assimp's own exporter into
# DAE, glTF, STL, PLY and (ASCII) FBX.
#   cube.obj: one object "cube", 100 units wide (centimetres), six quads with texture
#   coordinates and normals, two materials ("red" on four sides, "checker" with the
#   texture checker.tga on top and bottom).
# fuzz-link-cycle.tscu and fuzz-link-before-scene.tscu are not made here: they are scene
# streams the fuzzer of the scene stream reader found, kept as found.
set -euo pipefail
cd "$(dirname "$0")"

cat > cube.mtl <<'MTL'
newmtl red
Kd 0.8 0.1 0.1
Ks 0.2 0.2 0.2
d 1.0
newmtl checker
Kd 1.0 1.0 1.0
d 0.5
map_Kd checker.tga
MTL

cat > cube.obj <<'OBJ'
mtllib cube.mtl
o cube
v 0 0 0
v 100 0 0
v 100 100 0
v 0 100 0
v 0 0 100
v 100 0 100
v 100 100 100
v 0 100 100
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
vn 0 0 1
vn 0 -1 0
vn 1 0 0
vn 0 1 0
vn -1 0 0
usemtl checker
f 1/1/1 4/4/1 3/3/1 2/2/1
f 5/1/2 6/2/2 7/3/2 8/4/2
usemtl red
f 1/1/3 2/2/3 6/3/3 5/4/3
f 2/1/4 3/2/4 7/3/4 6/4/4
f 3/1/5 4/2/5 8/3/5 7/4/5
f 4/1/6 1/2/6 5/3/6 8/4/6
OBJ

# A 2 x 2 uncompressed true-colour TGA: black and white squares.
printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x02\x00\x18\x00' > checker.tga
printf '\x00\x00\x00\xff\xff\xff\xff\xff\xff\x00\x00\x00' >> checker.tga

build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
g++ -std=c++20 -O1 -o "$build/export_models" export_models.cpp -lassimp
"$build/export_models" cube.obj .
