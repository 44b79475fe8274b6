// The application's default error handling: a failing handler ends in the error box.
#include "error_box.h"

void ShowException(const std::exception& error) {
    showStopBox(nelvane::applicationTitle, nelvane::errorBoxText(error.what()));
}
