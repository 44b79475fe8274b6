#!/usr/bin/python3
"""Reads the program's window off the AT-SPI accessibility bus, as a screen reader does.

Usage: accessible_tree.py APPLICATION_NAME
Prints one line per object of the window that is showing:
ROLE | NAME | DESCRIPTION | STATES | LABELLED BY
waiting up to 20 s for the application to appear.

Usage: accessible_tree.py --runs APPLICATION_NAME
Prints one line per showing object of the window that holds text:
NAME | TEXT | RUNS
RUNS being the runs of text attributes a screen reader reads the text by,
from offset to offset, each START-END.

Usage: accessible_tree.py --texts TITLE MS
Prints what a screen reader reads out of the showing top-level window, of any
application, whose name is TITLE or matches it (a regular expression): its
name, then each showing object's name and text, one a line; waits up to MS
milliseconds for the window, and fails naming the windows it found instead.

Usage: accessible_tree.py --press TITLE BUTTON MS
Does the default action of the showing object named BUTTON in that window (a
push button's "press"), as a screen reader's user does; waits as --texts does.
"""
import re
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


def text_runs(node):
    """The runs of attributes over the text, walked as Orca walks them."""
    text = node.queryText()
    runs, offset = [], 0
    while offset < text.characterCount:
        _, start, end = text.getAttributeRun(offset)
        runs.append(f"{start}-{end}")
        offset = max(end, offset + 1)
    return " ".join(runs)


def walk_texts(node, depth=0):
    if depth > 0 and not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    try:
        text = node.queryText()
    except NotImplementedError:
        text = None
    if text is not None:
        print(" | ".join([node.name, text.getText(0, -1), text_runs(node)]))
    for child in node:
        if child is not None:
            walk_texts(child, depth + 1)


def texts_of(node):
    """The object's name, and its text where that says more."""
    found = [node.name] if node.name else []
    try:
        text = node.queryText().getText(0, -1)
    except NotImplementedError:
        text = ""
    if text and text != node.name:
        found.append(text)
    return found


def showing_texts(node):
    for child in node:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield from texts_of(child)
            yield from showing_texts(child)


def top_level_windows():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None:
                yield app, window


def titled(title, name):
    return name == title or re.search(title, name) is not None


def showing_objects(node):
    for child in node:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield child
            yield from showing_objects(child)


def window_texts(title, wait_ms):
    window = showing_window(title, wait_ms)
    return [window.name] + list(showing_texts(window))


def press(title, button, wait_ms):
    window = showing_window(title, wait_ms)
    names = []
    for node in showing_objects(window):
        names.append(node.name)
        if node.name == button:
            action = node.queryAction()
            if action.nActions < 1:
                sys.exit(f"'{button}' in '{window.name}' has no action")
            action.doAction(0)
            return
    sys.exit(f"no '{button}' showing in '{window.name}'; it shows: {', '.join(names)}")


def showing_window(title, wait_ms):
    deadline = time.monotonic() + wait_ms / 1000
    while True:
        seen = []
        for app, window in top_level_windows():
            showing = window.getState().contains(pyatspi.STATE_SHOWING)
            if showing and titled(title, window.name):
                return window
            seen.append(f"'{window.name}' of {app.name}{'' if showing else ' (not showing)'}")
        if time.monotonic() >= deadline:
            sys.exit(f"no showing window titled '{title}' on the accessibility bus"
                     f" after {wait_ms} ms; its windows: {', '.join(seen) or 'none'}")
        time.sleep(0.1)


def main():
    if sys.argv[1] == "--texts":
        print("\n".join(window_texts(sys.argv[2], int(sys.argv[3]))))
        return
    if sys.argv[1] == "--runs":
        for window in application(sys.argv[2]):
            walk_texts(window)
        return
    if sys.argv[1] == "--press":
        press(sys.argv[2], sys.argv[3], int(sys.argv[4]))
        return
    app = application(sys.argv[1])
    for window in app:
        walk(window)


if __name__ == "__main__":
    main()
