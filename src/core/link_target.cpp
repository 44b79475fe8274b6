// What a link label hands to the desktop shell.
#include "link_target.h"

namespace nelvane {

std::string linkTarget(TAddressType addressType, const std::string& address) {
    return addressType == atMail ? "mailto:" + address : address;
}

} // namespace nelvane
