// What the form takes from the desktop: the text size the user chose, and its face.
#pragma once

#include <QString>

#include <string_view>

namespace nelvane {

// The general font of DESKTOPS (XDG_CURRENT_DESKTOP's list, as the desktop
// names itself) at POINTS, against that desktop's own default: GNOME's 11
// points (Ubuntu's and Budgie's sessions list GNOME too), Cinnamon's 9,
// Plasma's 10. Other desktops, and Qt where it knows no desktop, have 10 or
// less. A fraction of a percent where the font's points give one, between the
// usual size and the largest.
double desktopTextPercent(double points, std::string_view desktops);

// The application's font as the platform theme reports it, for the desktop
// the session names in XDG_CURRENT_DESKTOP, the variable Qt chooses its
// theme by.
double desktopTextPercent();

// The form's face: FACE where it is installed, else the family fontconfig
// gives in its place, the face Qt's own lookup of FACE comes to. Asked for by
// that family, Qt finds it at once; asked for FACE, it would first sort every
// font the desktop has by its likeness to FACE.
QString installedFace(const char* face);

} // namespace nelvane
