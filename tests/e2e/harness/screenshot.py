#!/usr/bin/python3
"""Saves an X window's pixels as a PNG or binary PPM file; fails when the window has none to give.

Usage: screenshot.py WINDOW|root FILE.png|FILE.ppm

Unlike a tool that asks for a window to be clicked when it cannot find the
one named, this one says why and exits 1: a window that is gone, unmapped or
not wholly on the screen. It never grabs the server; its caller bounds how
long it may wait for one that does not answer.
"""
import struct
import sys
import zlib

import xlib


def png(width, height, pixels):
    def chunk(kind, data):
        return (struct.pack("!I", len(data)) + kind + data
                + struct.pack("!I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    stride = width * 3
    rows = b"".join(b"\0" + pixels[y * stride:(y + 1) * stride] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack("!IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    which, path = sys.argv[1:]
    try:
        display = xlib.Display()
        window = display.root if which == "root" else int(which, 0)
        width, height, pixels = display.image(window)
    except xlib.XError as error:
        sys.exit(f"no screenshot of {which}: {error}")
    with open(path, "wb") as out:
        if path.endswith(".ppm"):
            out.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)
        else:
            out.write(png(width, height, pixels))


if __name__ == "__main__":
    main()
