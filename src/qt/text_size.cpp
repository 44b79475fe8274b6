// The text size the user chose on the desktop, in percent of its usual size.
#include "text_size.h"

#include "main_window.h"

#include <QApplication>
#include <QFont>

#include <algorithm>

namespace nelvane {

namespace {

bool listed(std::string_view desktops, std::string_view desktop) {
    while (!desktops.empty()) {
        const auto end = desktops.find(':');
        if (desktops.substr(0, end) == desktop)
            return true;
        desktops.remove_prefix(end == std::string_view::npos ? desktops.size() : end + 1);
    }
    return false;
}

double defaultPoints(std::string_view desktops) {
    if (listed(desktops, "GNOME"))
        return 11; // Cantarell 11, Ubuntu's Ubuntu 11
    if (listed(desktops, "X-Cinnamon"))
        return 9; // Cinnamon's own interface font, Sans 9
    return 10;    // Plasma's Noto Sans 10, and GTK's Sans 10 elsewhere
}

} // namespace

double desktopTextPercent(double points, std::string_view desktops) {
    if (!(points > 0)) // a font in pixels: no size the user chose in points
        return usualTextPercent;
    return std::clamp(points * 100 / defaultPoints(desktops), double{usualTextPercent},
                      double{largestTextPercent});
}

double desktopTextPercent() {
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP");
    return desktopTextPercent(QApplication::font().pointSizeF(),
                              std::string_view(desktops.constData(), desktops.size()));
}

} // namespace nelvane
