// The host box's text as the settings file and the lookup see it.
#pragma once

#include <string>
#include <utility>

namespace nelvane {

// The host looked up for a text: what comes before its first NUL, which is as
// far as the system resolver reads.
inline std::string lookupHost(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

// The bytes the settings file held for the host box, kept as they are until
// the user edits the box. A toolkit may not show every byte string unchanged
// (bytes that are no text in the system's encoding, a NUL), and what the user
// did not touch goes back to the file, and to the lookup, byte for byte.
class RememberedHost {
public:
    // The box now shows these bytes, read from the settings file.
    void shown(std::string bytes) {
        bytes_ = std::move(bytes);
        edited_ = false;
    }
    // The user changed the box.
    void edited() { edited_ = true; }
    // The host to save and to look up: the bytes read while the box is
    // unedited, else the box's text in the system's 8-bit encoding.
    std::string text(std::string boxText) const {
        if (edited_)
            return boxText;
        return bytes_;
    }

private:
    std::string bytes_;
    bool edited_ = true; // nothing read yet: the box's own text counts
};

} // namespace nelvane
