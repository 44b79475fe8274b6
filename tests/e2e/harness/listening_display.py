#!/usr/bin/python3
"""Prints the X display a process really listens on (":N"), read from its sockets, not its log.

Usage: listening_display.py PID

An X server listens on display N through two sockets: the abstract
"@/tmp/.X11-unix/XN" and the file "/tmp/.X11-unix/XN" (the one a program in
another network namespace reaches). The display is the process's (or a
child's: weston hands its sockets to XWayland) only when it holds both; one
that holds one of them shares the number with another server, and a program
may reach either. Exits 1 saying what it holds when no number is wholly its.
"""
import os
import re
import sys

from processes import descendants


def socket_inodes(pids):
    inodes = set()
    for pid in pids:
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
                if target.startswith("socket:["):
                    inodes.add(target[8:-1])
        except OSError:
            continue
    return inodes


def main():
    pid = int(sys.argv[1])
    inodes = socket_inodes(descendants(pid))
    held = {}
    with open("/proc/net/unix") as table:
        next(table)
        for line in table:
            fields = line.split()
            # Num RefCount Protocol Flags Type St Inode Path; state 01 is listening (unconnected).
            if len(fields) < 8 or fields[6] not in inodes:
                continue
            match = re.fullmatch(r"(@?)/tmp/\.X11-unix/X(\d+)", fields[7])
            if match:
                held.setdefault(int(match[2]), set()).add("abstract" if match[1] else "file")
    whole = sorted(n for n, kinds in held.items() if kinds == {"abstract", "file"})
    if not whole:
        sys.exit(f"process {pid} holds no X display's two sockets: "
                 + (", ".join(f":{n} {' and '.join(sorted(k))} only" for n, k in sorted(held.items()))
                    or "no X socket at all"))
    print(f":{whole[0]}")


if __name__ == "__main__":
    main()
