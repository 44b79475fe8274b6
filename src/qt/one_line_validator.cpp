// Keeps a line edit to one line, as a Windows edit box does.
#include "one_line_validator.h"

#include "one_line.h"

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    std::u16string text = input.toStdU16String();
    auto caret = static_cast<std::size_t>(pos);
    if (nelvane::keepFirstLine(text, caret)) {
        input = QString::fromStdU16String(text);
        pos = static_cast<int>(caret);
    }
    return Acceptable;
}
