/*
 * Answers Acceptable or Invalid, never Intermediate, so a line edit refuses a breaking edit at
 * once.
 */
#include "ui/WordValidator.h"

#include "ui/QtText.h"
#include "window/WordRule.h"

QValidator::State WordValidator::validate(QString &input, int &) const
{
    return fitsAWord(viewOf(input)) ? Acceptable : Invalid;
}
