// The text size the user chose for every program, and the form's font at it.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Windows' "Make text bigger", in percent of the usual size: the usual size
// where the system keeps none (before Windows 10 1809).
int userTextPercent();

struct FontDeleter {
    void operator()(HFONT font) const { ::DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// FACE's font at the form's size for the text size PERCENT at DPI dots per
// inch; none when the system cannot make it.
FontHandle formFont(HFONT face, int percent, UINT dpi);
