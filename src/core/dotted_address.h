// Recognises a host written as a dotted-decimal IPv4 address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nelvane {

// The address in its normal dotted form when host is four runs of digits
// (each at most 255) joined by dots, spaces allowed around; a run with a
// leading zero is octal. 255.255.255.255 is not an address and goes to the
// resolver like a name.
std::optional<std::string> dottedDecimalAddress(std::string_view host);

} // namespace nelvane
