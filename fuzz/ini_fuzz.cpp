// Fuzzes the settings store over file content, section, key, default and mode.
#include "file_store.h"
#include "ini_lines.h"
#include "tools.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stdlib.h>

namespace {

// Aborts rather than asserts, so a failed property stops the fuzzer with the input at hand even in
// a build with NDEBUG.
void check(bool condition) {
    if (!condition)
        std::abort();
}

// A line end inside a section, key or default would split one written line into several, and the
// line-by-line comparison would no longer hold.
std::string withoutLineEnds(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

const std::string& scratchFile() {
    // Made once per process: each input reuses the same file, so it has to be rewritten before
    // each run.
    static const std::string path = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "nelvane-fuzz-XXXXXX").string();
        check(::mkdtemp(dir.data()) != nullptr);
        return dir + "/nelvane.ini";
    }();
    return path;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// after must be before with one line inserted or replaced at some index, that
// line being the key's, or before with the section and the key appended.
bool onlyTheKeyLineChanged(const std::vector<std::string_view>& before,
                           const std::vector<std::string_view>& after, const std::string& header,
                           const std::string& keyLine) {
    const std::size_t n = before.size();
    // The section was missing. With before as "[A]" and after as "[A]", "[B]", "k=v", n is 1,
    // after[1] is the header and after[2] the key line.
    if (after.size() == n + 2)
        return std::equal(before.begin(), before.end(), after.begin()) && after[n] == header &&
               after[n + 1] == keyLine;
    // Tries each matching line, because the same text may stand elsewhere in the file and the
    // first match need not be the changed one.
    for (std::size_t j = 0; j < after.size(); ++j) {
        if (after[j] != keyLine)
            continue;
        std::vector<std::string_view> rest = after;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(j));
        if (after.size() == n + 1 && rest == before)
            return true;
        // Same count: the line at j was replaced, so both lists must agree once it is dropped from
        // each. What the old line held is not looked at. A write that changes nothing passes too,
        // as the key line is then already there.
        if (after.size() == n) {
            std::vector<std::string_view> kept = before;
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(j));
            if (rest == kept)
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Takes the whole range of a byte. Only 1 is treated as a read below; each other value is
    // expected to write. The content is consumed last because it takes all the bytes left over.
    const auto mode = input.ConsumeIntegral<std::uint8_t>();
    const std::string section = withoutLineEnds(input.ConsumeRandomLengthString(16));
    const std::string key = withoutLineEnds(input.ConsumeRandomLengthString(16));
    const std::string defaultValue = withoutLineEnds(input.ConsumeRandomLengthString(32));
    const std::string content = input.ConsumeRemainingBytesAsString();

    const std::string& path = scratchFile();
    writeFile(path, content);
    // The comparison works on string views, so content and written must stay alive and unchanged
    // until it is done.
    const auto linesBefore = nelvane::splitLines(content);

    std::string value;
    nelvane::IniReadWrite(path, section, key, defaultValue, mode, value);
    const std::string written = readFile(path);
    const auto linesAfter = nelvane::splitLines(written);

    // A read that finds its key leaves the file as it was. A read that changed the file must have
    // missed, so it has to have stored the default and returned it, as the next two checks demand.
    const bool keyWasRead = mode == 1 && written == content;
    if (!keyWasRead)
        check(onlyTheKeyLineChanged(linesBefore, linesAfter, "[" + section + "]",
                                    key + "=" + defaultValue));
    if (mode == 1 && !keyWasRead)
        check(value == defaultValue);

    // A write followed by a read gives back what was written.
    const bool plainKey = key.find('=') == std::string::npos && !key.starts_with('[');
    // Some pairs cannot make the round trip: key "a=b" with value "c" gives the line "a=b=c",
    // which reads equally well as key "a", and a key starting with "[" looks like a header.
    if (plainKey && !nelvane::IsBlankValue(defaultValue)) {
        std::string unused;
        nelvane::IniReadWrite(path, section, key, defaultValue, 0, unused);
        std::string readBack;
        // The default is empty here, so a lost key shows up as a difference; passing defaultValue
        // would hide it.
        nelvane::IniReadWrite(path, section, key, "", 1, readBack);
        check(readBack == defaultValue);
    }
    return 0;
}
