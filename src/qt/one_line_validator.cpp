// Keeps a line edit to one line, as a Windows edit box does.
#include "one_line_validator.h"

#include <QRegularExpression>

#include <algorithm>

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    static const QRegularExpression lineBreak("[\r\n]");
    const auto firstBreak = input.indexOf(lineBreak);
    if (firstBreak < 0)
        return Acceptable;
    // The text was one line before, so the line breaks are all in what was put
    // in, which ends at the cursor: its first line stays, with what follows it.
    const auto rest = std::max<qsizetype>(pos, input.lastIndexOf(lineBreak) + 1);
    input = input.left(firstBreak) + input.mid(rest);
    pos = static_cast<int>(firstBreak);
    return Acceptable;
}
