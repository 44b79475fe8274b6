"""An X display of the test's own (started by x_display.sh, which locks its
number) and what a test does on it through the X protocol: find the program's
windows, give one the keyboard, type and press keys it has seen arrive, ask a
window to close, pause the server."""
import os
import re
import signal
import struct
import subprocess
import zlib

from Xlib import X, XK, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import display as protocol_display, event

from .bounds import HARNESS
from processes import ancestors, in_wine_prefix

# python-xlib keeps the event codes of the extensions a connection finds in one
# table for all its connections: two X servers (the test's own and XWayland) that
# number their extensions' events differently break it. Each connection gets its own.
_connect = protocol_display.Display.__init__


def _connect_with_own_events(self, *arguments, **options):
    self.event_classes = event.event_class.copy()
    _connect(self, *arguments, **options)


protocol_display.Display.__init__ = _connect_with_own_events

MAIN_TITLE = "^Nelvane by Trobisk systems$"
BOX_TITLE = "^Nelvane$"


class XDisplay:
    """Starts the display and holds it until the test's end."""

    def __init__(self, scratch, name=None):
        """Starts a display of the test's own, or connects to the display NAME
        another of the test's programs serves (XWayland's, KWin's)."""
        self.scratch = scratch
        self.server_pid = None
        self.frozen = False
        if name is None:
            name = self._start()
        self.name = name
        self.x = xdisplay.Display(self.name)
        scratch.at_end(self.x.close)
        self.root = self.x.screen().root
        self.mapped = {}  # keysym: the key map_keys gave it
        scratch.witness(self.describe)

    def _start(self):
        # x_display.sh runs this holder until its input closes, then stops the server.
        holder = 'echo "$DISPLAY $NELVANE_X_SERVER_PID"; exec cat >/dev/null'
        self._server = subprocess.Popen(
            ["bash", str(HARNESS / "x_display.sh"), "--host-network", "sh", "-c", holder],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.scratch.at_end(self._stop)
        started = self._server.stdout.readline().split()
        if len(started) != 2:
            self.scratch.fail("the X display did not start")
        self.server_pid = int(started[1])
        self.scratch.setenv("DISPLAY", started[0])
        return started[0]

    def _stop(self):
        if self.frozen:
            self.thaw()
        self._server.stdin.close()
        self._server.wait()

    def atom(self, name):
        return self.x.intern_atom(name)

    def text_property(self, window, name):
        try:
            value = window.get_full_property(self.atom(name), X.AnyPropertyType)
        except xerror.XError:
            return None
        if value is None:
            return None
        return value.value.decode(errors="replace") if isinstance(value.value, bytes) else value.value

    def numbers(self, window, name):
        try:
            value = window.get_full_property(self.atom(name), X.AnyPropertyType)
        except xerror.XError:
            return []
        return list(value.value) if value is not None else []

    def name_of(self, window):
        return self.text_property(window, "_NET_WM_NAME") or self.text_property(window, "WM_NAME")

    def pid_of(self, window):
        pid = self.numbers(window, "_NET_WM_PID")
        return pid[0] if pid else None

    def viewable_windows(self, window=None):
        """Every window that shows, top-level first, as xdotool --onlyvisible finds them."""
        window = window or self.root
        try:
            children = window.query_tree().children
        except xerror.XError:
            return
        for child in children:
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
            except xerror.XError:
                continue
            yield child
            yield from self.viewable_windows(child)

    def every_window(self, window=None):
        """Each window under WINDOW (default: the root) that has a title or a process,
        shown or not, described with its map state: what a search for one did not find."""
        window = window or self.root
        try:
            children = window.query_tree().children
        except xerror.XError:
            return []
        found = []
        for child in children:
            try:
                state = {X.IsViewable: "shows", X.IsUnmapped: "unmapped",
                         X.IsUnviewable: "mapped in an unmapped parent"}[
                             child.get_attributes().map_state]
            except xerror.XError:
                continue
            if self.name_of(child) is not None or self.pid_of(child) is not None:
                found.append(f"{self.describe_window(child)}, {state}")
            found += self.every_window(child)
        return found

    def windows_titled(self, title):
        return [w for w in self.viewable_windows() if re.search(title, self.name_of(w) or "")]

    def window(self, id):
        return self.x.create_resource_object("window", id)

    def focus(self):
        return self.x.get_input_focus().focus

    def keyboard_on(self, window):
        """The display gives its keys to WINDOW or a window inside it."""
        focused = self.focus()
        if not hasattr(focused, "id"):
            return False
        return focused.id == window.id or any(w.id == focused.id for w in self.viewable_windows(window))

    def give_keyboard(self, window, bounds):
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.x.sync()
        bounds.wait(lambda: self.keyboard_on(window), 5000,
                    lambda: f"the keyboard is on {self.describe_window(self.focus())}, "
                    f"not on {self.describe_window(window)}")

    def keycode(self, keysym):
        """The key and shift state that type KEYSYM with the display's keyboard map."""
        if keysym in self.mapped:
            return self.mapped[keysym], False
        for code, index in self.x.keysym_to_keycodes(keysym):
            if index in (0, 1):
                return code, index == 1
        self.scratch.fail(f"no key types keysym {keysym:#x} ('{XK.keysym_to_string(keysym)}')")

    def map_keys(self, *names):
        """Gives each keysym NAME a key of its own, put back at the test's end: typing a
        letter that has no key would change the keyboard map while the program reads its
        keys, and a program slow to take the change reads another letter."""
        first = self.x.display.info.min_keycode
        mapping = self.x.get_keyboard_mapping(first, self.x.display.info.max_keycode - first + 1)
        spare = [first + i for i, keysyms in enumerate(mapping) if not any(keysyms)]
        for name in names:
            if not spare:
                self.scratch.fail(f"no key left for {name}")
            code = spare.pop()
            self.mapped[XK.string_to_keysym(name)] = code
            self.x.change_keyboard_mapping(code, [(XK.string_to_keysym(name),)])
            self.scratch.at_end(self.x.change_keyboard_mapping, code, [(X.NoSymbol,)])
        self.x.sync()

    def activate(self, window, bounds):
        """Asks the window manager to activate WINDOW, as a pager does, and waits until it is."""
        message = event.ClientMessage(window=window, client_type=self.atom("_NET_ACTIVE_WINDOW"),
                                      data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()
        bounds.wait(lambda: self.numbers(self.root, "_NET_ACTIVE_WINDOW") == [window.id], 5000,
                    lambda: f"the window manager did not activate {self.describe_window(window)}: "
                    f"the active window is {self.numbers(self.root, '_NET_ACTIVE_WINDOW')}")

    def minimize(self, window):
        """Asks the window manager to minimize WINDOW, as Xlib's XIconifyWindow does."""
        message = event.ClientMessage(window=window, client_type=self.atom("WM_CHANGE_STATE"),
                                      data=(32, [3, 0, 0, 0, 0]))  # IconicState
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    def _tap(self, code, modifiers=()):
        for modifier in modifiers:
            xtest.fake_input(self.x, X.KeyPress, modifier)
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        for modifier in reversed(modifiers):
            xtest.fake_input(self.x, X.KeyRelease, modifier)
        self.x.sync()

    def type(self, text):
        """Types TEXT where the keyboard is, a key a character."""
        shift = self.x.keysym_to_keycode(XK.XK_Shift_L)
        for character in text:
            # Latin-1's keysyms are its code points; others' are Unicode's, offset.
            point = ord(character)
            code, shifted = self.keycode(point if point < 0x100 else 0x1000000 + point)
            self._tap(code, [shift] if shifted else [])

    def press(self, *keys):
        """Presses each key, named as X names its keysyms, with "shift+" or "ctrl+" before it."""
        for key in keys:
            *modifiers, name = key.split("+")
            held = [self.x.keysym_to_keycode(XK.string_to_keysym(
                {"shift": "Shift_L", "ctrl": "Control_L"}[m])) for m in modifiers]
            self._tap(self.keycode(XK.string_to_keysym(name))[0], held)

    def move_pointer(self, x, y):
        """Moves the pointer to X Y of the screen."""
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def click(self, button=1):
        self.hold_button(True, button)
        self.hold_button(False, button)

    def hold_button(self, down, button=1):
        """Presses BUTTON (DOWN) or lets it go, as the start and end of a drag."""
        xtest.fake_input(self.x, X.ButtonPress if down else X.ButtonRelease, button)
        self.x.sync()

    def close(self, window):
        """Asks WINDOW to close, as its title bar's close button does."""
        protocols = self.atom("WM_PROTOCOLS")
        message = event.ClientMessage(window=window, client_type=protocols,
                                      data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime,
                                                 0, 0, 0]))
        window.send_event(message, event_mask=0)
        self.x.sync()

    def geometry(self, window):
        """WINDOW's place on the root and its size."""
        place = window.translate_coords(self.root, 0, 0)
        size = window.get_geometry()
        return -place.x, -place.y, size.width, size.height

    def freeze(self):
        """Stops the X server, and so every program's drawing and input, until thaw."""
        if self.server_pid is None:
            self.scratch.fail(f"the X display {self.name} is not the test's own to pause")
        os.kill(self.server_pid, signal.SIGSTOP)
        self.frozen = True

    def thaw(self):
        os.kill(self.server_pid, signal.SIGCONT)
        self.frozen = False

    def describe_window(self, window):
        if not hasattr(window, "id"):
            return "no window"
        if window.id == self.root.id:
            return f"{window.id:#x}, the root window"
        try:
            x, y, width, height = self.geometry(window)
        except xerror.XError:
            return f"{window.id:#x}, gone"
        return f"{window.id:#x} at {x},{y} {width}x{height} '{self.name_of(window)}', " \
            f"process {self.pid_of(window)}"

    def describe(self):
        """The windows that show, the keyboard and the pointer, and a screenshot kept."""
        if self.frozen:
            self.thaw()
        lines = [f"display {self.name}, windows showing (bottom to top):"]
        lines += ["  " + self.describe_window(w) for w in self.viewable_windows()
                  if self.name_of(w)]
        lines.append(f"the keyboard: {self.describe_window(self.focus())}")
        pointer = self.root.query_pointer()
        lines.append(f"the pointer: at {pointer.root_x},{pointer.root_y}, over "
                     f"{self.describe_window(pointer.child) if pointer.child else 'the root'}")
        lines.append(self.screenshot())
        return lines

    def screenshot(self, window=None, what="screen"):
        """Keeps WINDOW's pixels (default: the whole screen's) as a PNG beside the test's
        output, named after the test; says where, or why there are none."""
        kept = os.path.abspath(re.sub(r"[^\w.-]+", "-", self.scratch.name).strip("-")
                               + f"-{what}{self.name.replace(':', '-')}.png")
        window = window or self.root
        try:
            size = window.get_geometry()
            image = window.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF)
        except xerror.XError as error:
            return f"no screenshot of {self.describe_window(window)}: {error}"
        if len(image.data) != size.width * size.height * 4:
            return f"no screenshot: {len(image.data)} bytes for {size.width}x{size.height} pixels"
        with open(kept, "wb") as out:
            out.write(png(size.width, size.height, image.data))
        return f"the {what}: {kept}"

    def programs_window(self, title, pid, bounds, prefix=None):
        """The showing window TITLE names, checked to be process PID's or its children's,
        or a process's of the Wine prefix PREFIX: Wine may run the program in a process
        apart from the one the test started, as Wine 10 under qemu-i386 does when the
        place of the program's image was taken (it starts it again with that place kept,
        and waits for it)."""
        found = bounds.wait(lambda: self.windows_titled(title), 20000,
                            lambda: f"no window named '{title}' shows on {self.name} ({running(pid)}); "
                            "its windows, top-level first: " + ("; ".join(self.every_window()) or "none"))
        window = found[0]
        owner = self.pid_of(window)
        if owner is None:
            self.scratch.fail(f"window {window.id:#x} on {self.name} names no process")
        if pid not in ancestors(owner) and not (prefix and in_wine_prefix(owner, prefix)):
            self.scratch.fail(f"window {window.id:#x} on {self.name} is process {owner}'s, "
                              f"not the program's ({pid}"
                              + (f", nor in its Wine prefix {prefix})" if prefix else ")"))
        return window


def running(pid):
    """Whether process PID runs, for a report."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            ended = stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except OSError:
        ended = True
    return f"process {pid} has ended" if ended else f"process {pid} runs"


def png(width, height, pixels):
    """A PNG of PIXELS, 4 bytes each, blue first: the layout of every 24-bit TrueColor X server here."""
    def chunk(kind, data):
        return (struct.pack("!I", len(data)) + kind + data
                + struct.pack("!I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + bytes(rgb for i in range(y * width * 4, (y + 1) * width * 4, 4)
                                   for rgb in (pixels[i + 2], pixels[i + 1], pixels[i]))
                    for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack("!IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))
