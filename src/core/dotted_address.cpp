// Recognises a host written as a dotted-decimal IPv4 address.
#include "dotted_address.h"

#include <algorithm>
#include <array>

namespace nelvane {

namespace {

constexpr unsigned maxPart = 255;

std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The run read in the given base, or nullopt when a digit does not fit the
// base or the value passes 255.
std::optional<unsigned> readPart(std::string_view run, unsigned base) {
    unsigned value = 0;
    for (const char c : run) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (c < '0' || c > '9' || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        if (value > maxPart)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::string> dottedDecimalAddress(std::string_view host) {
    std::string_view rest = trimSpaces(host);
    std::array<unsigned, 4> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto dot = i + 1 < parts.size() ? rest.find('.') : rest.size();
        if (dot == std::string_view::npos)
            return std::nullopt;
        const std::string_view run = rest.substr(0, dot);
        // The run must be a decimal number up to 255, then it is read the way
        // the system's address parser reads it.
        if (run.empty() || !readPart(run, 10))
            return std::nullopt;
        const auto value = readPart(run, run.size() > 1 && run[0] == '0' ? 8 : 10);
        if (!value)
            return std::nullopt;
        parts[i] = *value;
        rest.remove_prefix(std::min(rest.size(), dot + 1));
    }
    if (std::all_of(parts.begin(), parts.end(), [](unsigned p) { return p == maxPart; }))
        return std::nullopt;
    return std::to_string(parts[0]) + '.' + std::to_string(parts[1]) + '.' +
           std::to_string(parts[2]) + '.' + std::to_string(parts[3]);
}

} // namespace nelvane
