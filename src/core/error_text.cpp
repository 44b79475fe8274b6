// The text of the error box.
#include "error_text.h"

namespace nelvane {

std::string errorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

} // namespace nelvane
