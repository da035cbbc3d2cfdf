#pragma once

class ListBox;
struct PairListWindow;

// The window's event handlers, one file each, written as their steps in order.
void LoadPairList(PairListWindow &window);
// LoadPairList in two parts, for a window about to show its first frame: the
// first loads the rows that can show, and says whether records are left; the
// second, run before anything can look at the lists, reads those and ends as
// LoadPairList does, failures included.
bool LoadFirstRowsOfPairList(PairListWindow &window, int rowCount);
void LoadRestOfPairList(PairListWindow &window, int firstRow);
void SyncSelection(PairListWindow &window, ListBox &source);
void NextRelationType(PairListWindow &window);
void PreviousRelationType(PairListWindow &window);
void AddPair(PairListWindow &window);
void DeleteSelectedPair(PairListWindow &window);
void SavePairList(PairListWindow &window);
void ReloadPairList(PairListWindow &window);
void ExitProgram(PairListWindow &window);
