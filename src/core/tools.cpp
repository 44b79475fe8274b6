// The settings store: one key of one section of an INI-style file per call.
#include "tools.h"

#include "file_store.h"
#include "ini_lines.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace nelvane {

namespace {
constexpr std::size_t longestBlankValue = 250;

// Every text the store may write becomes part of one line of the file.
void refuseLineBreaks(const std::string& Section, const std::string& Key,
                      const std::string& Default) {
    for (const std::string* text : {&Section, &Key, &Default})
        if (text->find_first_of("\r\n") != std::string::npos)
            throw std::invalid_argument("Cannot store \"" + Key + "\" in the settings file: " +
                                        "a line break cannot be stored in it.");
}

// Both are empty when the section is missing; keyLine is set only together with insertAt.
struct KeySearch {
    std::optional<std::size_t> insertAt; // the line after the section's header, once seen
    std::optional<std::size_t> keyLine;
};

// The first line of Key in the first section named Section.
KeySearch findKey(const std::vector<std::string_view>& lines, const std::string& header,
                  const std::string& keyPrefix) {
    KeySearch search;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Tested before the header match, so the section's own header does not end the search,
        // while the next line starting with '[' does, even one repeating the same name.
        if (search.insertAt && line.starts_with('['))
            break;
        if (startsWithName(line, header))
            search.insertAt = i + 1;
        if (search.insertAt && startsWithName(line, keyPrefix)) {
            search.keyLine = i;
            break;
        }
    }
    return search;
}

} // namespace

// Mode 1 reads Key into Value; any other mode stores Default as the key's value and leaves Value
// alone. A read that finds no key goes on to the write below, so the file then holds Default. A
// read that finds a blank value returns Default without saving.
void IniReadWrite(const std::string& FileName, const std::string& Section, const std::string& Key,
                  const std::string& Default, std::uint8_t Mode, std::string& Value) {
    const bool reading = Mode == 1;
    // Comes before the load, so a refused text leaves the file as it was.
    refuseLineBreaks(Section, Key, Default);
    // The lines are views into content, which must stay alive and unchanged until joinLines has
    // run.
    const std::string content = loadOrCreateFile(FileName);
    std::vector<std::string_view> lines = splitLines(content);
    if (reading)
        Value = Default;

    const std::string header = "[" + Section + "]";
    const std::string keyPrefix = Key + "=";
    std::optional<std::size_t> insertAt;
    if (const KeySearch found = findKey(lines, header, keyPrefix); found.keyLine) {
        if (reading) {
            Value = std::string(lines[*found.keyLine].substr(keyPrefix.size()));
            if (IsBlankValue(Value))
                Value = Default;
            return;
        }
        // Erasing and then inserting at the same index keeps the key in its place: with Address at
        // line index 1, the new Address line goes back in at 1.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*found.keyLine));
        insertAt = found.keyLine;
    } else {
        // A new key goes directly under its header, ahead of the section's older keys.
        insertAt = found.insertAt;
    }

    // A named local, like header, because lines keeps only a view of it.
    const std::string keyLine = keyPrefix + Default;
    if (!insertAt) {
        lines.push_back(header);
        lines.push_back(keyLine);
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), keyLine);
    }
    saveFileAtomically(FileName, joinLines(lines));
}

// Values come in the order of Keys, unset where the file or the key is missing. Blank values are
// returned as they stand, so the caller has to test them with IsBlankValue.
std::vector<std::optional<std::string>> IniPeekValues(const std::string& FileName,
                                                      const std::string& Section,
                                                      const std::vector<std::string>& Keys) {
    std::vector<std::optional<std::string>> values(Keys.size());
    const std::optional<std::string> content = loadExistingFile(FileName);
    if (!content)
        return values;
    const std::vector<std::string_view> lines = splitLines(*content);
    const std::string header = "[" + Section + "]";
    for (std::size_t k = 0; k < Keys.size(); ++k) {
        const std::string keyPrefix = Keys[k] + "=";
        if (const KeySearch found = findKey(lines, header, keyPrefix); found.keyLine)
            values[k] = std::string(lines[*found.keyLine].substr(keyPrefix.size()));
    }
    return values;
}

// An empty value is blank, and so are 250 spaces; 251 spaces or a single tab are not.
bool IsBlankValue(const std::string& S) {
    return S.size() <= longestBlankValue &&
           std::all_of(S.begin(), S.end(), [](char c) { return c == ' '; });
}

std::string GetTempDir() {
    return systemTempDir();
}

} // namespace nelvane
