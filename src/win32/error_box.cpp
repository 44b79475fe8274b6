// The application's default error handling: a failing handler ends in the error box.
#include "error_box.h"

namespace {

HWND errorBoxOwner = nullptr;

} // namespace

void setErrorBoxOwner(HWND window) {
    errorBoxOwner = window;
}

void ShowException(const std::exception& error) {
    showStopBox(errorBoxOwner, nelvane::applicationTitle, nelvane::errorBoxText(error.what()));
}
