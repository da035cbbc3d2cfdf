#include "ui/WordValidator.h"

#include "datafile/Windows1252.h"

#include <algorithm>

QValidator::State WordValidator::validate(QString &input, int &) const
{
    const bool fitsTheFile = std::all_of(input.cbegin(), input.cend(), [](QChar character) {
        return character != u'"' && character != u'\n' && character != u'\r'
            && windows1252::canEncode(character.unicode());
    });
    return fitsTheFile ? Acceptable : Invalid;
}
