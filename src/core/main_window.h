// Facts of the main window that every front end shares.
#pragma once

#include "main_window_caption.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace nelvane {

inline constexpr const char* mainWindowCaption = NELVANE_MAIN_WINDOW_CAPTION;
inline constexpr int closeDelayMs = 4000; // after the first lookup finished

// The layout, in pixels at 96 dpi and the usual text size: the window's
// lengths follow its font, so that every other size is this layout scaled.
inline constexpr int clientWidth = 332;
inline constexpr int clientHeight = 29;
inline constexpr const char* formFontFace = "Tahoma";
inline constexpr int formFontPoints = 8;

// A rectangle: its left, top, width and height.
struct Box {
    int left, top, width, height;
};
using ControlPlace = Box;
inline constexpr ControlPlace label1Place{8, 8, 32, 13};
inline constexpr ControlPlace openurlPlace{112, 48, 36, 13}; // below the client area
inline constexpr ControlPlace edit1Place{44, 4, 153, 21};
inline constexpr ControlPlace bitBtn1Place{204, 4, 75, 21};
inline constexpr ControlPlace checkBox1Place{284, 8, 45, 17};

// The controls each window places, named as in both programs.
enum class FormControl : std::uint8_t { label1, openurl, edit1, bitBtn1, checkBox1 };
struct PlacedControl {
    FormControl control;
    ControlPlace place;
};
inline constexpr PlacedControl placedControls[] = {
    {FormControl::label1, label1Place},       {FormControl::openurl, openurlPlace},
    {FormControl::edit1, edit1Place},         {FormControl::bitBtn1, bitBtn1Place},
    {FormControl::checkBox1, checkBox1Place},
};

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

// A frame WIDTH by HEIGHT with its middle at AROUND's: the window laid out
// anew about its own middle when the user's text size changes (and on Windows
// centred on the work area, or on the frame the system suggests).
// A half pixel is rounded down, left of and above the primary monitor too.
constexpr Box centredOn(const Box& around, int width, int height) {
    const auto half = [](int length) { return length >= 0 ? length / 2 : (length - 1) / 2; };
    const int middleX = half(around.left + around.left + around.width);
    const int middleY = half(around.top + around.top + around.height);
    return {middleX - width / 2, middleY - height / 2, width, height};
}

// The page opened for a resolved address.
inline std::string pageUrl(const std::string& address) {
    return "http://" + address;
}

} // namespace nelvane
