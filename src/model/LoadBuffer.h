#pragma once

#include <array>
#include <string>
#include <vector>

// The records of the last read of the data file. It has a row for every row
// that the pair list can hold, so everything the program saves loads back, and
// it is allocated once, with the window.
class LoadBuffer
{
public:
    static constexpr int RowCount = 32768;
    static constexpr int CellCount = 4;

    using Row = std::array<std::u16string, CellCount>;

    LoadBuffer();

    // Fails with StepFailed for a row outside the table.
    Row &row(int index);
    const Row &row(int index) const;

private:
    std::vector<Row> rows_;
};
