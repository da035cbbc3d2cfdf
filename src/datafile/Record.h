// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// One line of the data file, and one row of the pair list.
struct Record
{
    static constexpr int kFieldCount = 3;

    std::u16string word1;
    std::u16string word2;
    std::u16string type;

    bool operator==(const Record &) const = default;
};

// How far reading one record got: whole, or cut short by the end of the file
// after fieldsRead fields (0 when nothing but blank lines was left).
struct RecordRead
{
    int fieldsRead = 0;

    bool whole() const { return fieldsRead == Record::kFieldCount; }
};
