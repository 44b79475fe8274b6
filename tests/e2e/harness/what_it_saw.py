#!/usr/bin/python3
"""Prints what an X display shows, for a failed test's report, and keeps a screenshot of it.

Usage: what_it_saw.py SCREENSHOT.png [PID]

One line per window that shows, two levels down from the root (a window
manager's frame and the window in it): its id, place and size, name and
process, "program" where that is PID or a process under it; then the window
with the keyboard and the pointer's place. The screenshot is of the whole
screen.
"""
import os
import sys

import screenshot
import xlib
from processes import ancestors


def describe(display, window, program):
    if window == display.root:
        return f"{window:#x}, the root window"
    x, y, width, height, _ = display.attributes(window)
    name, pid = display.name_of(window), display.pid_of(window)
    owner = f"process {pid}" if pid else "no process named"
    if pid and program and program in ancestors(pid):
        owner += " (the program)"
    return f"{window:#x} at {x},{y} {width}x{height} '{name}', {owner}"


def main():
    path = sys.argv[1]
    program = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else None
    try:
        display = xlib.Display()
    except xlib.XError as error:
        sys.exit(f"  display {os.environ.get('DISPLAY')}: {error}")
    print(f"  display {display.name}, windows showing (bottom to top):")
    for top in display.children(display.root):
        try:
            if display.attributes(top)[4] != xlib.IsViewable:
                continue
            print("    " + describe(display, top, program))
            for child in display.children(top):
                if display.attributes(child)[4] == xlib.IsViewable and display.name_of(child):
                    print("      " + describe(display, child, program))
        except xlib.XError:
            continue  # gone while read
    focus = display.focus()
    try:
        focused = describe(display, focus, program) if focus > 1 else "none"
    except xlib.XError:
        focused = f"{focus:#x}, gone"
    print(f"  the keyboard: {focused}")
    x, y, under = display.pointer()
    print(f"  the pointer: at {x},{y}, over window {under:#x}")
    try:
        width, height, pixels = display.image(display.root)
        with open(path, "wb") as out:
            out.write(screenshot.png(width, height, pixels))
        print(f"  the screen: {path}")
    except (xlib.XError, OSError) as error:
        print(f"  no screenshot: {error}")


if __name__ == "__main__":
    main()
