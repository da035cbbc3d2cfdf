// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/SharedSteps.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <utility>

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

// Room in all three lists before any grows, so that they fill whole or not
// at all and keep the same count.
bool roomInListsFor(PairListWindow &window, const ListColumns &columns)
{
    try {
        window.List1.reserveFor(columns[0]);
        window.List2.reserveFor(columns[1]);
        window.List3.reserveFor(columns[2]);
        return true;
    } catch (const StepFailed &) {
        return false;
    }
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

std::optional<ListColumns> ColumnsFromBuffer(const WindowValues &values)
{
    const int rowCount = values.recordCount.value();
    try {
        return ListColumns{values.loadBuffer.column(0, rowCount), values.loadBuffer.column(1, rowCount),
                           values.loadBuffer.column(2, rowCount)};
    } catch (const StepFailed &) {
        return std::nullopt;
    }
}

int FillLists(PairListWindow &window, std::optional<ListColumns> &&columns)
{
    if (!columns || !roomInListsFor(window, *columns)) {
        // Recovery point: the lists cannot hold the rows read, so they get
        // none, and the file counts as not read, so that no save drops them.
        window.dataFile.ForgetLastRead();
        return 0;
    }
    const auto rowCount = static_cast<int>((*columns)[0].ends.size());
    window.List1.appendAll(std::move((*columns)[0]));
    window.List2.appendAll(std::move((*columns)[1]));
    window.List3.appendAll(std::move((*columns)[2]));
    return rowCount;
}

int FillListsFromBuffer(PairListWindow &window)
{
    return FillLists(window, ColumnsFromBuffer(window.values));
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
