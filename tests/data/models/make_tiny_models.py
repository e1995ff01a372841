#!/usr/bin/env python3
# Makes the "tiny" model fixtures of the import tests: the text format of the tiny test
# loader plug-in (tests/plugins/tiny_loader), shaped for the post-import checks.
import os

os.chdir(os.path.dirname(os.path.abspath(__file__)))
RECIPE = "Made by make_tiny_models.py in the tiny test loader's format."
CUBE_V = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]
CUBE_F = [(1, 3, 2), (1, 4, 3), (5, 6, 7), (5, 7, 8), (1, 2, 6), (1, 6, 5),
          (2, 3, 7), (2, 7, 6), (3, 4, 8), (3, 8, 7), (4, 1, 5), (4, 5, 8)]


def vertices(points):
    return ["v %g %g %g" % p for p in points]


def faces(list_):
    return ["f %d %d %d" % f for f in list_]


def write(name, comment, lines):
    with open(name, "w") as out:
        out.write("tiny\n# %s\n# %s\n" % (comment, RECIPE))
        out.write("".join(line + "\n" for line in lines))


write("unused_vertex.tiny",
      "A closed cube of 12 triangles on 8 shared vertices, in centimetres with y up, and a ninth vertex that no face uses.",
      ["unit 0.01", "up 1"] + vertices(CUBE_V) + ["v 5 5 5"] + faces(CUBE_F))

loose = []
for i in range(9):
    loose += vertices([(2 * i, 0, 0), (2 * i, 1, 0), (2 * i, 0, 1)])
write("loose_triangles.tiny", "Nine separate triangles, each on three vertices of its own (27 vertices).",
      loose + faces([(3 * i + 1, 3 * i + 2, 3 * i + 3) for i in range(9)]))

write("transparent.tiny", "Three materials on four triangles each: two fully transparent, one opaque.",
      vertices(CUBE_V) + ["material glass 1.0"] + faces(CUBE_F[0:4]) + ["material mist 1.0"] + faces(CUBE_F[4:8])
      + ["material stone 0.0"] + faces(CUBE_F[8:12]))

write("textures.tiny",
      "A cube with two textures: one beside the model under its bare file name, one that exists nowhere.",
      ["texture maps\\checker.tga", "texture missing.tga"] + vertices(CUBE_V) + faces(CUBE_F))

write("broken.tiny", "A face names a vertex that the file does not have: the loader refuses to open it.",
      vertices([(0, 0, 0), (1, 0, 0), (0, 1, 0)]) + ["f 1 2 4"])
