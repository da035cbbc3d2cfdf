#pragma once

#include <string>

// One line of the data file, and one row of the pair list.
struct Record
{
    std::u16string word1;
    std::u16string word2;
    std::u16string type;

    bool operator==(const Record &) const = default;
};
