// A static control that opens its address through the shell when clicked.
#include "hyperlink.h"

#include "shell_open.h"
#include "window_text.h"

#include <commctrl.h>

namespace {

// Turns an existing static label into a link by subclassing it. attach stores the label, takes its
// caption as the address and builds a plain and an underlined font; from then on the label's
// messages reach subclassProc, which finds the object through the pointer registered with the
// subclass. Mouse moves switch the fonts, a button release opens the address, and a new caption
// replaces it. The registered pointer means the object must stay at one place while the label is
// subclassed.
constexpr UINT_PTR subclassId = 1;

HFONT fontLike(HFONT font, bool underlined) {
    // Zeroed first, so a label without a font of its own (null from WM_GETFONT) still yields a
    // usable default description.
    LOGFONTA description{};
    ::GetObjectA(font, sizeof description, &description);
    description.lfUnderline = underlined ? TRUE : FALSE;
    return ::CreateFontIndirectA(&description);
}

} // namespace

Thyperlink::~Thyperlink() {
    if (label_ != nullptr)
        ::RemoveWindowSubclass(label_, subclassProc, subclassId);
    ::DeleteObject(plainFont_);
    ::DeleteObject(underlinedFont_);
}

void Thyperlink::attach(HWND label) {
    label_ = label;
    address_ = windowText(label); // the layout gives it the same address as its caption
    auto* layoutFont = reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0));
    plainFont_ = fontLike(layoutFont, false);
    underlinedFont_ = fontLike(layoutFont, true);
    setUnderline(true); // its layout font is underlined
    ::SetWindowSubclass(label, subclassProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
}

void Thyperlink::OpenAddress() {
    // The target is worked out at the click, so a type, address or window size set after attach
    // counts from the next click.
    const std::string target = nelvane::linkTarget(addressType_, address_);
    nelvane::shellOpen(target, windowSize_);
}

void Thyperlink::setUnderline(bool on) {
    ::SendMessageA(label_, WM_SETFONT, reinterpret_cast<WPARAM>(on ? underlinedFont_ : plainFont_),
                   TRUE);
}

// A different caption becomes the address too; the same caption again changes nothing.
LRESULT Thyperlink::onSetText(const char* caption, WPARAM wParam, LPARAM lParam) {
    const std::string newCaption = caption != nullptr ? caption : "";
    // Compared before the default handling stores the new text; afterwards the two would always
    // match. An address set apart from the caption therefore survives a repeat of the same
    // caption.
    const bool changed = newCaption != windowText(label_);
    const LRESULT result = ::DefSubclassProc(label_, WM_SETTEXT, wParam, lParam);
    if (changed) {
        address_ = newCaption;
        ::InvalidateRect(label_, nullptr, TRUE);
    }
    return result;
}

LRESULT CALLBACK Thyperlink::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR self) {
    auto& link = *reinterpret_cast<Thyperlink*>(self);
    switch (message) {
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        // TRUE ends the handling here; passed on, the message would let the default code set its
        // own cursor again.
        return TRUE;
    case WM_MOUSEMOVE:
        link.setUnderline(true);
        // A leave request serves for one WM_MOUSELEAVE only, so it is made once per visit; if it
        // fails, the flag stays false and the next move tries again.
        if (!link.trackingLeave_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            link.trackingLeave_ = ::TrackMouseEvent(&track) != 0;
        }
        break;
    case WM_MOUSELEAVE:
        link.trackingLeave_ = false;
        link.setUnderline(false);
        break;
    case WM_LBUTTONUP:
        link.OpenAddress();
        break;
    case WM_SETTEXT:
        return link.onSetText(reinterpret_cast<const char*>(lParam), wParam, lParam);
    default:
        break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}
