#!/usr/bin/env python3
# Writes move.cur, the view's move cursor: a 32 x 32 cursor file with one monochrome image
# (1 bit per pixel with an AND mask), a black four-way arrow with a white outline, its
# hotspot at the centre (16, 16). Layout: the 6-byte header (0, type 2, one image), one
# 16-byte directory entry, then the image as a bitmap header of 40 bytes whose height
# counts both masks, the two-colour palette, the colour mask and the AND mask, rows bottom
# first, each padded to 4 bytes.
import os
import struct

SIZE, HOT = 32, 16


def arrow_shape():
    """The set of filled pixels: a cross of bars with an arrow head at each end."""
    filled = set()
    for i in range(6, 26):
        for w in (-1, 0, 1):
            filled.add((HOT + w, i))
            filled.add((i, HOT + w))
    for step in range(6):  # heads: rows widening away from the tips
        for w in range(-step, step + 1):
            filled.add((HOT + w, 2 + step))
            filled.add((HOT + w, SIZE - 3 - step))
            filled.add((2 + step, HOT + w))
            filled.add((SIZE - 3 - step, HOT + w))
    return filled


def pixels():
    """'b' black, 'w' white or ' ' transparent, indexed [y][x] from the top."""
    filled = arrow_shape()
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if (x, y) in filled:
                row.append('b')
            elif any((x + dx, y + dy) in filled for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                row.append('w')
            else:
                row.append(' ')
        rows.append(row)
    return rows


def mask_rows(rows, bit_of):
    out = b''
    for row in reversed(rows):  # bottom row first
        bits = 0
        for x, pixel in enumerate(row):
            if bit_of(pixel):
                bits |= 1 << (31 - x)  # the leftmost pixel is the top bit
        out += struct.pack('>I', bits)
    return out


def cursor_file():
    rows = pixels()
    colour = mask_rows(rows, lambda p: p == 'w')  # palette index 1 is white
    and_mask = mask_rows(rows, lambda p: p == ' ')  # 1: the screen shows through
    palette = struct.pack('<4B4B', 0, 0, 0, 0, 255, 255, 255, 0)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 1, 0, len(colour) + len(and_mask), 0, 0, 2, 0)
    image = header + palette + colour + and_mask
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, HOT, HOT, len(image), 6 + 16)
    return directory + entry + image


if __name__ == '__main__':
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'move.cur'), 'wb') as out:
        out.write(cursor_file())
