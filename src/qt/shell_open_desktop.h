// How the desktop implementation of shell_open.h hands a page to the desktop.
#pragma once

namespace nelvane {

// From now on a web page goes straight to the handler Qt would start for it,
// started as Qt starts it, where Qt would start one: on X11, outside a
// Flatpak's or a Snap's sandbox (whose portal Qt asks over D-Bus), with
// xdg-open on the PATH. Elsewhere, and before this, QDesktopServices opens
// it, with the URL handlers set there (the tests' recorders) first.
void openPagesDirectly();

} // namespace nelvane
