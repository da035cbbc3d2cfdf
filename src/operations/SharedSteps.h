#pragma once

struct PairListWindow;

// The steps that loading, reloading and deleting share.
void ReadDataFile(PairListWindow &window);
// ReadDataFile in two parts, for a first frame that shows only the first
// rows: true when records are left after them, the file then staying open
// for ReadRestOfDataFile to go on from the row after them.
bool ReadFirstRowsOfDataFile(PairListWindow &window, int rowCount);
void ReadRestOfDataFile(PairListWindow &window, int firstRow);
void FillListsFromBuffer(PairListWindow &window);
// FillListsFromBuffer in two parts, around the end of the read: the first
// rows, LastRow following them, while RecordCount waits for the end; then
// the rest, which leaves the lists as FillListsFromBuffer would.
void FillListsWithFirstRows(PairListWindow &window, int rowCount);
void FillListsWithRestOfBuffer(PairListWindow &window);
// Removes the rows the lists hold, LastRow + 1 from each.
void EmptyLists(PairListWindow &window);
void SetLastRowFromRecordCount(PairListWindow &window);
void SelectFirstRow(PairListWindow &window);
