"""The few Xlib calls the end-to-end tests' X helpers make, through ctypes, with X errors kept.

An X error (a window that is gone, one not on the screen) does not end the
process, as Xlib's own handler would: the call that caused it raises XError.
"""
import ctypes

_xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
_c = ctypes

ZPixmap = 2
AllPlanes = 0xFFFFFFFF
IsViewable = 2
MAP_STATES = {0: "unmapped", 1: "unviewable", 2: "viewable"}


class XError(Exception):
    pass


class _ErrorEvent(_c.Structure):
    _fields_ = [("type", _c.c_int), ("display", _c.c_void_p), ("resourceid", _c.c_ulong),
                ("serial", _c.c_ulong), ("error_code", _c.c_ubyte), ("request_code", _c.c_ubyte),
                ("minor_code", _c.c_ubyte)]


class _Attributes(_c.Structure):
    _fields_ = [("x", _c.c_int), ("y", _c.c_int), ("width", _c.c_int), ("height", _c.c_int),
                ("border_width", _c.c_int), ("depth", _c.c_int), ("visual", _c.c_void_p),
                ("root", _c.c_ulong), ("class_", _c.c_int), ("bit_gravity", _c.c_int),
                ("win_gravity", _c.c_int), ("backing_store", _c.c_int),
                ("backing_planes", _c.c_ulong), ("backing_pixel", _c.c_ulong),
                ("save_under", _c.c_int), ("colormap", _c.c_ulong),
                ("map_installed", _c.c_int), ("map_state", _c.c_int),
                ("all_event_masks", _c.c_long), ("your_event_mask", _c.c_long),
                ("do_not_propagate_mask", _c.c_long), ("override_redirect", _c.c_int),
                ("screen", _c.c_void_p)]


class _Image(_c.Structure):
    _fields_ = [("width", _c.c_int), ("height", _c.c_int), ("xoffset", _c.c_int),
                ("format", _c.c_int), ("data", _c.POINTER(_c.c_ubyte)), ("byte_order", _c.c_int),
                ("bitmap_unit", _c.c_int), ("bitmap_bit_order", _c.c_int),
                ("bitmap_pad", _c.c_int), ("depth", _c.c_int), ("bytes_per_line", _c.c_int),
                ("bits_per_pixel", _c.c_int), ("red_mask", _c.c_ulong),
                ("green_mask", _c.c_ulong), ("blue_mask", _c.c_ulong)]


_HANDLER = _c.CFUNCTYPE(_c.c_int, _c.c_void_p, _c.POINTER(_ErrorEvent))
_errors = []


@_HANDLER
def _keep_error(display, event):
    text = _c.create_string_buffer(256)
    _xlib.XGetErrorText(display, event.contents.error_code, text, len(text))
    _errors.append(f"{text.value.decode(errors='replace')} (request {event.contents.request_code})")
    return 0


_xlib.XSetErrorHandler(_keep_error)
_xlib.XOpenDisplay.restype = _c.c_void_p
_xlib.XOpenDisplay.argtypes = [_c.c_char_p]
_xlib.XDisplayString.restype = _c.c_char_p
_xlib.XDisplayString.argtypes = [_c.c_void_p]
_xlib.XDefaultRootWindow.restype = _c.c_ulong
_xlib.XDefaultRootWindow.argtypes = [_c.c_void_p]
_xlib.XGetErrorText.argtypes = [_c.c_void_p, _c.c_int, _c.c_char_p, _c.c_int]
_xlib.XSync.argtypes = [_c.c_void_p, _c.c_int]
_xlib.XGetWindowAttributes.argtypes = [_c.c_void_p, _c.c_ulong, _c.POINTER(_Attributes)]
_xlib.XTranslateCoordinates.argtypes = [_c.c_void_p, _c.c_ulong, _c.c_ulong, _c.c_int, _c.c_int,
                                        _c.POINTER(_c.c_int), _c.POINTER(_c.c_int),
                                        _c.POINTER(_c.c_ulong)]
_xlib.XGetImage.restype = _c.POINTER(_Image)
_xlib.XGetImage.argtypes = [_c.c_void_p, _c.c_ulong, _c.c_int, _c.c_int, _c.c_uint, _c.c_uint,
                            _c.c_ulong, _c.c_int]
_xlib.XQueryTree.argtypes = [_c.c_void_p, _c.c_ulong, _c.POINTER(_c.c_ulong),
                             _c.POINTER(_c.c_ulong), _c.POINTER(_c.POINTER(_c.c_ulong)),
                             _c.POINTER(_c.c_uint)]
_xlib.XInternAtom.restype = _c.c_ulong
_xlib.XInternAtom.argtypes = [_c.c_void_p, _c.c_char_p, _c.c_int]
_xlib.XGetWindowProperty.argtypes = [_c.c_void_p, _c.c_ulong, _c.c_ulong, _c.c_long, _c.c_long,
                                     _c.c_int, _c.c_ulong, _c.POINTER(_c.c_ulong),
                                     _c.POINTER(_c.c_int), _c.POINTER(_c.c_ulong),
                                     _c.POINTER(_c.c_ulong), _c.POINTER(_c.c_void_p)]
_xlib.XGetInputFocus.argtypes = [_c.c_void_p, _c.POINTER(_c.c_ulong), _c.POINTER(_c.c_int)]
_xlib.XQueryPointer.argtypes = [_c.c_void_p, _c.c_ulong, _c.POINTER(_c.c_ulong),
                                _c.POINTER(_c.c_ulong), _c.POINTER(_c.c_int),
                                _c.POINTER(_c.c_int), _c.POINTER(_c.c_int),
                                _c.POINTER(_c.c_int), _c.POINTER(_c.c_uint)]
_xlib.XFree.argtypes = [_c.c_void_p]


class Display:
    """A connection to the X display DISPLAY names."""

    def __init__(self):
        self.handle = _xlib.XOpenDisplay(None)
        if not self.handle:
            raise XError("cannot open the display")
        self.name = _xlib.XDisplayString(self.handle).decode()
        self.root = _xlib.XDefaultRootWindow(self.handle)

    def _checked(self, what, result):
        _xlib.XSync(self.handle, 0)
        if _errors:
            raise XError(f"{what}: {_errors.pop()}")
        return result

    def attributes(self, window):
        """(x, y, width, height, map state) of WINDOW, its place on the root."""
        attributes = _Attributes()
        if not _xlib.XGetWindowAttributes(self.handle, window, _c.byref(attributes)):
            self._checked(f"window {window:#x}", None)
            raise XError(f"window {window:#x}: no such window")
        x, y, child = _c.c_int(), _c.c_int(), _c.c_ulong()
        _xlib.XTranslateCoordinates(self.handle, window, self.root, 0, 0, _c.byref(x), _c.byref(y),
                                    _c.byref(child))
        return self._checked(f"window {window:#x}",
                             (x.value, y.value, attributes.width, attributes.height,
                              attributes.map_state))

    def children(self, window):
        root, parent, children, count = _c.c_ulong(), _c.c_ulong(), _c.POINTER(_c.c_ulong)(), _c.c_uint()
        if not _xlib.XQueryTree(self.handle, window, _c.byref(root), _c.byref(parent),
                                _c.byref(children), _c.byref(count)):
            self._checked(f"window {window:#x}", None)
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            _xlib.XFree(children)
        return ids

    def property(self, window, name, kind):
        """The value of WINDOW's property NAME: bytes for kind "string", a list of numbers for "cardinal"."""
        atom = _xlib.XInternAtom(self.handle, name.encode(), 1)
        if not atom:
            return None
        actual, form, count, after = _c.c_ulong(), _c.c_int(), _c.c_ulong(), _c.c_ulong()
        data = _c.c_void_p()
        status = _xlib.XGetWindowProperty(self.handle, window, atom, 0, 65536, 0, 0,
                                          _c.byref(actual), _c.byref(form), _c.byref(count),
                                          _c.byref(after), _c.byref(data))
        _xlib.XSync(self.handle, 0)
        _errors.clear()
        if status != 0 or not actual.value or not data.value:
            return None
        try:
            if kind == "string":
                return _c.string_at(data.value, count.value * form.value // 8)
            return list((_c.c_long * count.value).from_address(data.value))
        finally:
            _xlib.XFree(data)

    def name_of(self, window):
        value = self.property(window, "_NET_WM_NAME", "string") or self.property(
            window, "WM_NAME", "string")
        return value.decode(errors="replace") if value is not None else None

    def pid_of(self, window):
        value = self.property(window, "_NET_WM_PID", "cardinal")
        return value[0] if value else None

    def focus(self):
        window, revert = _c.c_ulong(), _c.c_int()
        _xlib.XGetInputFocus(self.handle, _c.byref(window), _c.byref(revert))
        return window.value

    def pointer(self):
        root, child = _c.c_ulong(), _c.c_ulong()
        x, y, wx, wy, mask = _c.c_int(), _c.c_int(), _c.c_int(), _c.c_int(), _c.c_uint()
        _xlib.XQueryPointer(self.handle, self.root, _c.byref(root), _c.byref(child), _c.byref(x),
                            _c.byref(y), _c.byref(wx), _c.byref(wy), _c.byref(mask))
        return x.value, y.value, child.value

    def image(self, window):
        """WINDOW's pixels as (width, height, RGB bytes); X's error when it has none to give."""
        x, y, width, height, state = self.attributes(window)
        if state != IsViewable:
            raise XError(f"window {window:#x} is {MAP_STATES.get(state, state)}: it shows no pixels")
        image = _xlib.XGetImage(self.handle, window, 0, 0, width, height, AllPlanes, ZPixmap)
        if not image:
            self._checked(f"window {window:#x} at {x},{y}, {width}x{height}", None)
            raise XError(f"window {window:#x}: no image")
        picture = image.contents
        if picture.bits_per_pixel != 32:
            raise XError(f"{picture.bits_per_pixel} bits a pixel: only 32 are read here")
        rows = _c.string_at(picture.data, picture.bytes_per_line * picture.height)
        # Each pixel as 4 bytes, blue first: the layout of every 24-bit TrueColor X server here.
        if (picture.byte_order, picture.red_mask, picture.green_mask, picture.blue_mask) != (
                0, 0xFF0000, 0xFF00, 0xFF):
            raise XError("a pixel layout other than 32-bit BGRX is not read here")
        pixels = bytearray(width * height * 3)
        for row in range(height):
            line = rows[row * picture.bytes_per_line:row * picture.bytes_per_line + width * 4]
            out = row * width * 3
            pixels[out:out + width * 3:3] = line[2::4]
            pixels[out + 1:out + width * 3:3] = line[1::4]
            pixels[out + 2:out + width * 3:3] = line[0::4]
        return width, height, bytes(pixels)
