// What a link label hands to the desktop shell.
#include "link_target.h"

namespace nelvane {

std::string linkTarget(TAddressType addressType, const std::string& address) {
    return addressType == atMail ? "mailto:" + address : address;
}

int showCommand(TWindowSize windowSize) {
    constexpr int showMaximized = 3;
    constexpr int showMinimized = 2;
    constexpr int showNormal = 1;
    switch (windowSize) {
    case wsMaximized:
        return showMaximized;
    case wsMinimized:
        return showMinimized;
    default:
        return showNormal;
    }
}

} // namespace nelvane
