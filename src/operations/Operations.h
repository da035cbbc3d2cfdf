#pragma once

class ListBox;
struct PairListWindow;

// The window's event handlers, one file each, written as their steps in order.
void LoadPairList(PairListWindow &window);
void SyncSelection(PairListWindow &window, ListBox &source);
void NextRelationType(PairListWindow &window);
void PreviousRelationType(PairListWindow &window);
void AddPair(PairListWindow &window);
void DeleteSelectedPair(PairListWindow &window);
void SavePairList(PairListWindow &window);
void ReloadPairList(PairListWindow &window);
void ExitProgram();
