#pragma once

struct Window;

// The steps that loading, reloading and deleting share.
void ReadDataFile(Window &window);
void FillListsFromBuffer(Window &window);
void SetLastRowFromRecordCount(Window &window);
void SelectFirstRow(Window &window);
