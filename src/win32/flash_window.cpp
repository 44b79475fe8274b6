// The attention request of error_box.h, as the system takes it.
#include "error_box.h"

void flashWindow(const FLASHWINFO& flash) {
    FLASHWINFO request = flash;
    ::FlashWindowEx(&request);
}
