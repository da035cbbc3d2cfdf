#pragma once

struct PairListWindow;

// The steps that loading, reloading and deleting share.
void ReadDataFile(PairListWindow &window);
void FillListsFromBuffer(PairListWindow &window);
void SetLastRowFromRecordCount(PairListWindow &window);
void SelectFirstRow(PairListWindow &window);
