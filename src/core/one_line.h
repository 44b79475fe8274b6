// A one-line box after text with line breaks was put in (pasted, dropped):
// the rule both programs keep their host box to one line by.
#pragma once

#include <algorithm>
#include <string>

namespace nelvane {

// Cuts text back to one line when it holds a line break (CR or LF, in any
// combination): the text was one line before, so the breaks are all in what
// was put in, which ends at the caret. Its first line stays, with what
// followed the insert; the caret goes to the end of that first line. False
// when there was no line break.
template <typename Char> bool keepFirstLine(std::basic_string<Char>& text, std::size_t& caret) {
    constexpr Char lineBreaks[] = {Char('\r'), Char('\n'), Char(0)};
    const auto firstBreak = text.find_first_of(lineBreaks);
    if (firstBreak == std::basic_string<Char>::npos)
        return false;
    const auto rest = std::min(std::max(caret, text.find_last_of(lineBreaks) + 1), text.size());
    text = text.substr(0, firstBreak) + text.substr(rest);
    caret = firstBreak;
    return true;
}

} // namespace nelvane
