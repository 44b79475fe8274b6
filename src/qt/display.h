// Which display the program shows its window on: chosen for this program alone.
#pragma once

#include <string>

namespace nelvane {

// The Qt platforms to try, in order, for the displays that answer now: "xcb"
// where an X server answers (its windows can stay on top and be centred),
// then "wayland" where a Wayland compositor does. Empty when neither answers.
std::string answeringPlatforms();

} // namespace nelvane
