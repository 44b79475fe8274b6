"""The pointer in a Wayland session under weston: where the program's window lies
on weston's screen, and clicks that the program is seen to take, read from the
program's own Wayland protocol log."""
from . import wayland_log

from .xdisplay import MAIN_TITLE


class WestonPointer:
    """Clicks PROGRAM's window (started with its protocol log) in weston, nested in
    the test's X display."""

    def __init__(self, program):
        self.program, self.weston = program, program.session.weston
        self.keys, self.bounds, self.scratch = program.keys, program.bounds, program.scratch
        self.scratch.witness(self.describe)

    def events(self):
        return wayland_log.pointer_events(self.program.protocol_log)

    def locate(self):
        """Where the window lies on weston's screen, as weston says, with the title bar Qt
        draws: left, top, width, height; None when the program shows no window there."""
        self.place = self.weston.view(MAIN_TITLE.strip("^$"), self.program.process.pid)
        return self.place

    def at(self, x, y):
        moves = [e for e in self.events() if e[0] in ("enter", "motion", "leave")]
        return bool(moves) and wayland_log.near(wayland_log.position(*moves[-1][:2]), x, y)

    def passed(self, x, y, skip):
        return any(wayland_log.near(wayland_log.position(n, a), x, y) for n, a, _ in self.events()[skip:])

    def presses(self):
        return sum(1 for n, a, _ in self.events() if n == "button" and a[-1] == "1")

    def move_within(self, x, y):
        """Moves X's pointer to X Y of the window as X sees it, and no further."""
        left, top, _, _ = self.place
        self.keys.move_pointer(left + x, top + y)

    def point(self, x, y):
        """Moves the pointer to X Y of the window and sees the program have it there.
        weston does not take X's pointer position as it is but moves its own pointer by
        the difference between two X motion events, so that its pointer may stand
        anywhere (a first motion lost, a drag out of its window); it takes X's position
        only when the pointer enters its window. So the pointer leaves weston's window
        first, below weston's screen, and enters it on the point."""
        left, top, _, _ = self.place
        self.keys.move_pointer(left + x, self.weston.HEIGHT + 60)
        self.keys.move_pointer(left + x, top + y)
        self.bounds.wait(lambda: self.at(x, y), 5000,
                         f"the pointer did not reach {x},{y} of the program's window")

    def click(self, x, y):
        """Clicks at X Y of the window, in its own pixels, and sees a press arrive there."""
        self.point(x, y)
        before = self.presses()
        self.keys.click(1)
        self.bounds.wait(lambda: self.presses() > before, 5000,
                         f"the click at {x},{y} reached the program's window but no button came")

    def describe(self):
        last = [line[:160] for _, _, line in self.events()[-4:]]
        return ["the program's last pointer events: "
                + (" / ".join(last) or "none: the pointer never reached its window")]
