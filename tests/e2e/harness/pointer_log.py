#!/usr/bin/env python3
"""What a Wayland client's pointer did, read from its protocol log (WAYLAND_DEBUG=1).

Usage: pointer_log.py LOG count          the pointer events so far
       pointer_log.py LOG last N         the last N of them, as logged
       pointer_log.py LOG at X Y         whether the pointer stands at X Y now
       pointer_log.py LOG passed X Y SKIP  whether it entered or moved to X Y
                                         after its first SKIP events
       pointer_log.py LOG presses        the presses of a button so far
Positions are the surface's own and match to a pixel. Only whole lines
count: the client may be writing one as this reads. The log names an object
wl_pointer@17 up to libwayland 1.22 and wl_pointer#17 from 1.23 on.
"""
import re
import sys

EVENT = re.compile(r"wl_pointer[@#]\d+\.(\w+)\((.*)\)$")


def events(log):
    try:
        with open(log, errors="replace") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return []
    found = []
    for line in lines:
        event = EVENT.search(line)
        if event:
            found.append((event.group(1), [a.strip() for a in event.group(2).split(",")], line))
    return found


def position(name, arguments):
    """(x, y) of an enter or a motion; None for any other event."""
    if name in ("enter", "motion"):
        return float(arguments[-2]), float(arguments[-1])
    return None


def near(point, x, y):
    return point is not None and abs(point[0] - x) <= 1 and abs(point[1] - y) <= 1


def main():
    log, command, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    seen = events(log)
    if command == "count":
        print(len(seen))
    elif command == "last":
        for _, _, line in seen[max(0, len(seen) - int(arguments[0])):]:
            print(line)
    elif command == "at":
        x, y = float(arguments[0]), float(arguments[1])
        moves = [e for e in seen if e[0] in ("enter", "motion", "leave")]
        sys.exit(0 if moves and near(position(*moves[-1][:2]), x, y) else 1)
    elif command == "passed":
        x, y, skip = float(arguments[0]), float(arguments[1]), int(arguments[2])
        sys.exit(0 if any(near(position(n, a), x, y) for n, a, _ in seen[skip:]) else 1)
    elif command == "presses":
        print(sum(1 for n, a, _ in seen if n == "button" and a[-1] == "1"))
    else:
        sys.exit(f"no command '{command}'")


if __name__ == "__main__":
    main()
