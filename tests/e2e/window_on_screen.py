#!/usr/bin/env python3
"""Finds a window on a screenshot by its face colour: prints "LEFT TOP WIDTH HEIGHT".

Usage: window_on_screen.py SCREENSHOT.ppm

The face colour is the light grey that most pixels of the screenshot are
drawn in (the window with the title bar that Qt draws on Wayland); the
desktop's own background is darker. Rows with few such pixels do not count,
nor columns with few (the mouse pointer's edge beside the window).
Exits 1 when there is no window.
"""
import collections
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:]


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    counts = collections.Counter()
    for i in range(0, len(pixels), 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if r == g == b and r >= 200:
            counts[r] += 1
    if not counts:
        sys.exit(1)
    face = bytes([counts.most_common(1)[0][0]] * 3)
    rows, face_in_column = [], collections.Counter()
    stride = width * 3
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        if row.count(face) < 100:
            continue  # a stray pixel of the desktop's, or the mouse pointer
        rows.append(y)
        x = row.find(face)
        while x >= 0:
            if x % 3 == 0:
                face_in_column[x // 3] += 1
            x = row.find(face, x + 1)
    # The pointer may stand beside the window, on its rows: a few pixels of
    # its edge in the face colour, where each of the window's columns has many.
    columns = [x for x, count in face_in_column.items() if count >= len(rows) / 4]
    if not columns:
        sys.exit(1)
    print(min(columns), min(rows), max(columns) - min(columns) + 1, max(rows) - min(rows) + 1)


main()
