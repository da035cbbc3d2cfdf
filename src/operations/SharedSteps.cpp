// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/SharedSteps.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

bool anyFieldFilled(const Record &record)
{
    return !record.word1.empty() || !record.word2.empty() || !record.type.empty();
}

void storeRecord(LoadBuffer &buffer, int row, const Record &record)
{
    buffer.setCell(row, 0, record.word1);
    buffer.setCell(row, 1, record.word2);
    buffer.setCell(row, 2, record.type);
}

std::vector<std::u16string_view> column(const LoadBuffer &buffer, int cell, int end)
{
    std::vector<std::u16string_view> items;
    items.reserve(static_cast<std::size_t>(std::max(end, 0)));
    for (int j = 0; j < end; ++j)
        items.push_back(buffer.cell(j, cell));
    return items;
}

// Rows 0 to end - 1 of the buffer appended to the three lists, whole or not
// at all; false when the lists have no room for them.
bool appendBufferRows(PairListWindow &window, int end)
{
    const LoadBuffer &buffer = window.values.loadBuffer;
    std::array<std::vector<std::u16string_view>, 3> columns;
    try {
        // Room in all three lists before any grows, so that they fill whole
        // or not at all and keep the same count.
        failingAsStep([&] {
            for (int cell = 0; cell < 3; ++cell)
                columns[static_cast<std::size_t>(cell)] = column(buffer, cell, end);
        });
        window.List1.reserveFor(columns[0]);
        window.List2.reserveFor(columns[1]);
        window.List3.reserveFor(columns[2]);
    } catch (const StepFailed &) {
        return false;
    }
    window.List1.appendAll(columns[0]);
    window.List2.appendAll(columns[1]);
    window.List3.appendAll(columns[2]);
    return true;
}

} // namespace

// A failure to read leaves RecordCount as it was, so that no save drops what
// was not read.
void ReadDataFile(DataFile &dataFile, WindowValues &values)
{
    dataFile.OpenDataFileForReading();
    LoadBuffer &buffer = values.loadBuffer;
    // The fields are read into one record used again and again, then copied
    // into the row.
    Record record;
    int i = 0;
    while (!dataFile.AtEndOfDataFile()) {
        // What the list cannot hold is kept as it stands, for saves to write
        // back after the rows.
        if (i == kMostRows) {
            dataFile.KeepRestOfDataFile();
            break;
        }
        // A record cut short by the end of the file keeps the fields it has
        // and leaves the others empty; it counts if any of them holds a text.
        record.word1.clear();
        record.word2.clear();
        record.type.clear();
        if (dataFile.ReadRecord(record).whole() || anyFieldFilled(record)) {
            storeRecord(buffer, i, record);
            ++i;
        }
    }
    values.recordCount.set(i);
}

int FillListsFromBuffer(PairListWindow &window)
{
    const int rowCount = window.values.recordCount.value();
    if (appendBufferRows(window, rowCount))
        return rowCount;
    // Recovery point: the lists cannot hold the rows read, so they get none,
    // and the file counts as not read, so that no save drops them.
    window.dataFile.ForgetLastRead();
    return 0;
}

void EmptyLists(PairListWindow &window)
{
    try {
        const int removals = window.values.lastRow + 1;
        window.List1.removeFirstRows(removals);
        window.List2.removeFirstRows(removals);
        window.List3.removeFirstRows(removals);
    } catch (const StepFailed &) {
        // The lists held fewer rows than counted; they are refilled all the same.
    }
}

void SetLastRowFromRowCount(PairListWindow &window, int rowCount)
{
    window.values.lastRow = static_cast<LastRowIndex>(rowCount - 1);
}

void SelectFirstRow(PairListWindow &window)
{
    try {
        window.List1.setSelectedIndex(0);
        window.List2.setSelectedIndex(0);
        window.List3.setSelectedIndex(0);
    } catch (const StepFailed &) {
        // No row 0: the lists stay without a selection.
    }
}

void MarkWhetherListsShowTheFile(PairListWindow &window)
{
    const DataFile::Held held = window.dataFile.HeldOfDataFile();
    const bool fileShown = held == DataFile::Held::WholeFile
        || (held == DataFile::Held::NoFile && window.values.lastRow == -1);
    window.Form1.setUnsavedChanges(!fileShown);
}
