// Which display the program shows its window on: chosen for this program alone.
#pragma once

#include <string>

namespace nelvane {

// The Qt platforms to try, in order, for the displays that answer now: "xcb"
// where an X server answers (its windows can stay on top and be centred),
// then "wayland" where a Wayland compositor does. Empty when neither answers.
std::string answeringPlatforms();

// Whether the application shows its windows on a Wayland compositor. Wayland
// activates a new window only when the desktop wants to (never under a locked
// screen or where focus-stealing prevention holds it back), places windows
// itself, and makes a window take the size of a maximize or full-screen
// request, fixed or not.
bool onWayland();

} // namespace nelvane
