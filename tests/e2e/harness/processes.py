#!/usr/bin/env python3
"""The process tree, read from /proc: a process's parent, its ancestors and
the processes under it. Imported by the harness's Python tools; as a command,
processes.py PID ANCESTOR exits 0 when process PID is ANCESTOR or runs under it.
"""
import os
import sys


def parent_of(pid):
    """The parent's process id; None when PID has gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            # The name in parentheses may hold spaces and parentheses itself.
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def ancestors(pid):
    """PID, its parent, and so on up to (not including) init."""
    while pid is not None and pid > 1:
        yield pid
        pid = parent_of(pid)


def in_wine_prefix(pid, prefix):
    """Whether process PID runs in the Wine prefix PREFIX (WINEPREFIX in its environment)."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as environ:
            return f"WINEPREFIX={prefix}".encode() in environ.read().split(b"\0")
    except OSError:
        return False


def descendants(pid):
    """PID and every process under it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            parent = parent_of(entry)
            if parent is not None:
                children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        found.append(todo.pop())
        todo.extend(children.get(found[-1], []))
    return found


if __name__ == "__main__":
    sys.exit(0 if int(sys.argv[2]) in ancestors(int(sys.argv[1])) else 1)
