"""What a Wayland client did, read from its protocol log (WAYLAND_DEBUG=1): its
pointer's events and the requests it sent. Positions are the surface's own and
match to a pixel. Only whole lines count: the client may be writing one as this
reads. The log names an object wl_pointer@17 up to libwayland 1.22 and
wl_pointer#17 from 1.23 on."""
import re

LINE = re.compile(r"(-> )?(\w+)[@#]\d+\.(\w+)\((.*)\)$")


def messages(log):
    """(request?, interface, name, arguments, line) of each message, in order."""
    try:
        with open(log, errors="replace") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return []
    found = []
    for line in lines:
        message = LINE.search(line)
        if message:
            arguments = [a.strip() for a in message.group(4).split(",")] if message.group(4) else []
            found.append((bool(message.group(1)), message.group(2), message.group(3), arguments, line))
    return found


def pointer_events(log):
    """(name, arguments, line) of each event of the pointer."""
    return [(name, arguments, line) for request, interface, name, arguments, line in messages(log)
            if interface == "wl_pointer" and not request]


def requests(log):
    """(interface, name, arguments) of each request the client sent, in order."""
    return [(interface, name, arguments) for request, interface, name, arguments, _ in messages(log)
            if request]


def position(name, arguments):
    """(x, y) of an enter or a motion; None for any other event."""
    if name in ("enter", "motion"):
        return float(arguments[-2]), float(arguments[-1])
    return None


def near(point, x, y):
    return point is not None and abs(point[0] - x) <= 1 and abs(point[1] - y) <= 1
