#pragma once

class ListBox;
struct Window;

// The window's event handlers, one file each, written as their numbered steps.
void LoadPairList(Window &window);
void SyncSelection(Window &window, ListBox &source);
void NextRelationType(Window &window);
void PreviousRelationType(Window &window);
void AddPair(Window &window);
void DeleteSelectedPair(Window &window);
void SavePairList(Window &window);
void ReloadPairList(Window &window);
void ExitProgram();
