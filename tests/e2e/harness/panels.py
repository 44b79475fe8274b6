#!/usr/bin/python3
"""Docks along the screen's left and bottom edges that keep their room from other windows.

Usage: panels.py LEFT BOTTOM
Maps a dock LEFT pixels wide down the left edge and one BOTTOM pixels high
along the bottom edge, each reserving its edge's room as desktop panels do
(_NET_WM_STRUT_PARTIAL), so that a window manager makes the work area
(_NET_WORKAREA) smaller than the screen; then keeps them until ended.
"""
import signal
import sys

from Xlib import X, Xatom, display


def dock(connection, screen, place, strut):
    x, y, width, height = place
    window = screen.root.create_window(x, y, width, height, 0, screen.root_depth,
                                       X.InputOutput, X.CopyFromParent,
                                       background_pixel=screen.black_pixel)
    atom = connection.intern_atom
    window.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                           [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # Left, right, top, bottom; then each edge's start and end along it.
    window.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32, strut)
    window.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, strut[:4])
    window.set_wm_name("panel")
    window.map()


def main():
    left, bottom = int(sys.argv[1]), int(sys.argv[2])
    connection = display.Display()
    screen = connection.screen()
    width, height = screen.width_in_pixels, screen.height_in_pixels
    dock(connection, screen, (0, 0, left, height - bottom),
         [left, 0, 0, 0, 0, height - bottom - 1, 0, 0, 0, 0, 0, 0])
    dock(connection, screen, (0, height - bottom, width, bottom),
         [0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, 0, width - 1])
    connection.sync()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        connection.next_event()


if __name__ == "__main__":
    main()
