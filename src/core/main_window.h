// Facts of the main window that every front end shares.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace nelvane {

inline constexpr const char* mainWindowCaption = "Nelvane by Trobisk systems";
inline constexpr int closeDelayMs = 4000; // after the first lookup finished

// The layout, in pixels at 96 dpi and the usual text size: the window's
// lengths follow its font, so that every other size is this layout scaled.
inline constexpr int clientWidth = 332;
inline constexpr int clientHeight = 29;
inline constexpr const char* formFontFace = "Tahoma";
inline constexpr int formFontPoints = 8;

struct ControlPlace {
    int left, top, width, height;
};
inline constexpr ControlPlace label1Place{8, 8, 32, 13};
inline constexpr ControlPlace openurlPlace{112, 48, 36, 13}; // below the client area
inline constexpr ControlPlace edit1Place{44, 4, 153, 21};
inline constexpr ControlPlace bitBtn1Place{204, 4, 75, 21};
inline constexpr ControlPlace checkBox1Place{284, 8, 45, 17};

// The text size the user chose, in percent of the usual: never smaller than
// the usual, and no larger than Windows lets it be.
inline constexpr int usualTextPercent = 100;
inline constexpr int largestTextPercent = 225;
constexpr int textPercent(int chosen) {
    return std::clamp(chosen, usualTextPercent, largestTextPercent);
}

// A length of the layout at a text size of PERCENT (a fraction where a
// desktop's font gives one) and DPI dots per inch, rounded to the nearest
// pixel, a half up. Whole percentages come out exact: their product is a
// whole number, and a half is one a double holds.
inline int scaledLength(int pixels, double percent, int dpi) {
    return static_cast<int>(std::lround(pixels * percent * dpi / (100.0 * 96)));
}

inline ControlPlace scaledPlace(const ControlPlace& place, double percent, int dpi) {
    return {scaledLength(place.left, percent, dpi), scaledLength(place.top, percent, dpi),
            scaledLength(place.width, percent, dpi), scaledLength(place.height, percent, dpi)};
}

// The page opened for a resolved address.
inline std::string pageUrl(const std::string& address) {
    return "http://" + address;
}

} // namespace nelvane
