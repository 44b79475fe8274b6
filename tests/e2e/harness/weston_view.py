#!/usr/bin/env python3
"""Where weston shows a program's top-level window, as weston itself says.

Usage: weston_view.py TITLE PID
Asks the compositor for its scene graph (weston-debug, on a weston started
with --debug; WAYLAND_DISPLAY and XDG_RUNTIME_DIR name it) and prints
"LEFT TOP WIDTH HEIGHT" of the top-level window titled TITLE whose client is
process PID or runs under it: the whole surface, with the title bar the
program draws, on weston's screen. Exits 1, saying which views there are,
when there is no such window.
"""
import re
import subprocess
import sys

from processes import ancestors

VIEW = re.compile(r"View \d+ \(role xdg_toplevel, PID (\d+), .*top-level window '(.*)' of ")
POSITION = re.compile(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def top_level_views(scene):
    """(pid, title, (left, top, right, bottom)) of each top-level view."""
    views, current = [], None
    for line in scene.splitlines():
        view = VIEW.search(line)
        if view:
            current = (int(view.group(1)), view.group(2))
            continue
        position = POSITION.search(line)
        if position and current:
            views.append((*current, tuple(int(n) for n in position.groups())))
            current = None
    return views


def main():
    title, pid = sys.argv[1], int(sys.argv[2])
    scene = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                           timeout=10, check=True).stdout
    views = top_level_views(scene)
    for owner, name, (left, top, right, bottom) in views:
        if name == title and pid in ancestors(owner):
            print(left, top, right - left, bottom - top)
            return
    sys.exit(f"no window '{title}' of process {pid} on weston's screen; its windows: "
             + (", ".join(f"'{name}' of {owner} at {where}" for owner, name, where in views)
                or "none"))


if __name__ == "__main__":
    main()
