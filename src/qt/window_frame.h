// The frame the desktop's window manager gives a window on an X display.
#pragma once

#include <QMargins>
#include <QSize>

#include <functional>

class QPoint;
class QWindow;

namespace nelvane {

// A window's frame as its window manager has made it, in Qt's pixels.
struct WindowFrame {
    QMargins extents; // around the window: the title bar, the borders
    QSize size;       // the frame's, the window's own included
};

// Calls FRAMED with the frame once the window manager has given WINDOW its
// frame: at once where it has already, and where no manager that tells a
// window its frame runs (no frame) or no X display does; else when the
// manager sets the window's _NET_FRAME_EXTENTS, which may come after the
// window is first exposed (KWin on XWayland). Once more, should the manager
// then give a window of a fixed size a size of its own (KWin makes a window
// at least as tall as its title bar). The frame is read from the display,
// not from Qt, which may take it in only later. Nothing is called once
// WINDOW is gone.
void whenFramed(QWindow* window, std::function<void(const WindowFrame& frame)> framed);

// Asks for WINDOW's FRAME to have its top left corner at CORNER, as the
// window manager reads a window's request: by the gravity of the window's
// size hints, which Qt sets when it makes the window.
void moveFrame(QWindow* window, const WindowFrame& frame, const QPoint& corner);

} // namespace nelvane
