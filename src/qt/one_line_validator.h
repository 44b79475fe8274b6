// Keeps a line edit to one line, as a Windows edit box does.
#pragma once

#include <QValidator>

// Of text put in with line breaks (a paste, a drop), the first line stays.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
