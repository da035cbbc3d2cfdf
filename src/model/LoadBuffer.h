// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/ListItems.h"
#include "model/PairListSize.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The records of the last read of the data file. It has a row for every row
// that the pair list can hold, so everything the program saves loads back, and
// it is allocated once, with the window; a row's memory is written, and so
// made resident, when the row is first written or when all rows are asked
// for, which a window's first frame does not wait for. The cells' texts share
// one buffer, so that reading a file allocates nothing per field.
class LoadBuffer
{
public:
    // A record fills cells 0 to 2. The fourth cell is part of the table as the
    // window describes it; nothing reads or writes it, but a cell index of 3
    // stays valid rather than failing.
    static constexpr int kCellCount = 4;

    LoadBuffer();

    // Writes every row that has not been, as empty cells; needs no memory
    // that the buffer does not hold already.
    void makeAllRowsResident();

    // Both fail with StepFailed outside the table, and setCell also when the
    // text finds no room; the cell then keeps its text. A text read stays
    // valid until the next setCell.
    std::u16string_view cell(int row, int cell) const;
    void setCell(int row, int cell, std::u16string_view text);

    // The cells of one column in rows 0 to rowCount - 1, as a list box's
    // items. Fails with StepFailed outside the table and when memory runs out.
    ListItems column(int cell, int rowCount) const;

private:
    struct Span
    {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    // Keeps only the held texts, in a buffer of the given room, so that what
    // is appended next moves nothing.
    void dropReplacedTexts(std::size_t room);

    // Room for every row from the start; the rows past its size are empty.
    std::vector<std::array<Span, kCellCount>> rows_;
    std::u16string texts_;
    // The part of texts_ that cells still hold; the rest are texts replaced.
    std::size_t heldLength_ = 0;
};
