// The text size the user chose on the desktop, in percent of its usual size.
#pragma once

#include <string_view>

namespace nelvane {

// The general font of DESKTOPS (XDG_CURRENT_DESKTOP's list) at POINTS,
// against that desktop's own default: Plasma's 10 points, GNOME's 11. Other
// desktops, and Qt where it knows no desktop, have 10 or less.
int desktopTextPercent(double points, std::string_view desktops);

// The application's font as the platform theme reports it, for the desktop
// the program runs on.
int desktopTextPercent();

} // namespace nelvane
