#pragma once

struct PairListWindow;

// The steps that loading, reloading and deleting share.
void ReadDataFile(PairListWindow &window);
// ReadDataFile in two parts, for a first frame that shows only the first
// rows: true when records are left after them, the file then staying open
// for ReadRestOfDataFile to go on from the row after them.
bool ReadFirstRowsOfDataFile(PairListWindow &window, int rowCount);
void ReadRestOfDataFile(PairListWindow &window, int firstRow);
// Returns how many rows it appended: RecordCount of them, or none when the
// lists cannot take them all.
int FillListsFromBuffer(PairListWindow &window);
// FillListsFromBuffer in two parts, around the end of the read: the first
// rows, while RecordCount waits for the end; then the rest, which leaves the
// lists as FillListsFromBuffer would. Each returns how many rows the lists
// then hold.
int FillListsWithFirstRows(PairListWindow &window, int rowCount);
int FillListsWithRestOfBuffer(PairListWindow &window);
// Removes the rows the lists hold, LastRow + 1 from each.
void EmptyLists(PairListWindow &window);
void SetLastRowFromRowCount(PairListWindow &window, int rowCount);
void SelectFirstRow(PairListWindow &window);
// Shows the asterisk of unsaved changes unless the lists show what the data
// file holds: the file as the last read read it to its end, or no file and no
// row.
void MarkWhetherListsShowTheFile(PairListWindow &window);
