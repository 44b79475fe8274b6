#!/usr/bin/python3
"""Reads the program's window off the AT-SPI accessibility bus, as a screen reader does.

Usage: accessible_tree.py APPLICATION_NAME
Prints one line per object of the window that is showing:
ROLE | NAME | DESCRIPTION | STATES | LABELLED BY
waiting up to 20 s for the application to appear.
"""
import sys
import time

import pyatspi


def application(name):
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.1)
    sys.exit(f"no application named {name} on the accessibility bus")


# Roles by their number, which AT-SPI keeps, where versions name them
# differently: AT-SPI 2.56 (Debian 13) calls the push button "button".
ROLE_NAMES = {43: "push button"}


def role(node):
    return ROLE_NAMES.get(int(node.getRole()), node.getRoleName())


def line(node):
    states = node.getState()
    names = [pyatspi.stateToString(s) for s in states.getStates()
             if s in (pyatspi.STATE_FOCUSED, pyatspi.STATE_CHECKED)]
    labelled_by = [target.name
                   for relation in node.getRelationSet()
                   if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                   for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    return " | ".join([role(node), node.name, node.description, " ".join(sorted(names)),
                       " ".join(labelled_by)])


def walk(node, depth=0):
    if depth > 0 and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    print(line(node))
    for child in node:
        if child is not None:
            walk(child, depth + 1)


def main():
    app = application(sys.argv[1])
    for window in app:
        walk(window)


if __name__ == "__main__":
    main()
