// The text size the user chose for every program, and the form's font at it.
#include "text_size.h"

#include "main_window.h"

#include <algorithm>

int userTextPercent() {
    DWORD percent = 0;
    DWORD size = sizeof percent;
    if (::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Accessibility", L"TextScaleFactor",
                       RRF_RT_REG_DWORD, nullptr, &percent, &size) != ERROR_SUCCESS)
        return nelvane::usualTextPercent;
    return nelvane::textPercent(static_cast<int>(std::min<DWORD>(percent, 1000)));
}

FontHandle formFont(HFONT face, int percent, UINT dpi) {
    LOGFONTW font{};
    if (face == nullptr || ::GetObjectW(face, sizeof font, &font) == 0)
        font.lfWeight = FW_NORMAL; // the system's face stands in
    font.lfWidth = 0;
    // Points to pixels as the dialog manager makes its font: the letters'
    // height, not the cell's.
    font.lfHeight = -::MulDiv(nelvane::formFontPoints * percent, static_cast<int>(dpi), 72 * 100);
    return FontHandle(::CreateFontIndirectW(&font));
}
