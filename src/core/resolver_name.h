// The name the system resolver is asked for, in the ASCII form the DNS holds.
#pragma once

#include <optional>
#include <string>

namespace nelvane {

// host unchanged, byte for byte, when it is all ASCII; else its IDNA ASCII form
// ("xn--" labels) of the text its bytes are in the system's 8-bit encoding.
// None when it has no such form: bytes that are no text in that encoding, a
// label the IDNA rules refuse, or a name too long for the DNS.
std::optional<std::string> resolverName(const std::string& host);

// The IDNA ASCII form of a host holding non-ASCII bytes, converted by the
// system's own IDNA library (idna_posix.cpp, idna_win32.cpp); none when it has none.
std::optional<std::string> idnaToAscii(const std::string& host);

} // namespace nelvane
