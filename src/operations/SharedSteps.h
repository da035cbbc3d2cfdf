// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "operations/Operations.h"

class DataFile;
struct PairListWindow;
struct WindowValues;

// The steps that loading, reloading and deleting share.
void ReadDataFile(DataFile &dataFile, WindowValues &values);
// The load buffer's rows 0 to RecordCount - 1 as the three lists' items, none
// when memory runs out for them. It touches no list.
std::optional<ListColumns> ColumnsFromBuffer(const WindowValues &values);
// Returns how many rows it appended: all the columns' rows, or none when there
// are no columns or the lists cannot take them all.
int FillLists(PairListWindow &window, std::optional<ListColumns> &&columns);
// The two in turn.
int FillListsFromBuffer(PairListWindow &window);
// Removes the rows the lists hold, LastRow + 1 from each.
void EmptyLists(PairListWindow &window);
void SetLastRowFromRowCount(PairListWindow &window, int rowCount);
void SelectFirstRow(PairListWindow &window);
// Shows the asterisk of unsaved changes unless the lists show what the data
// file holds: the file as the last read read it to its end, or no file and no
// row.
void MarkWhetherListsShowTheFile(PairListWindow &window);
