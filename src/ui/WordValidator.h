#pragma once

#include <QValidator>

// Keeps out of a word what the data file could not give back unchanged: a
// double quote, a line break, or a character its code page cannot hold.
class WordValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
