// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

class DataFile;
class ListBox;
struct PairListWindow;
struct WindowValues;

// The window's event handlers, one file each, written as their steps in order.
void LoadPairList(PairListWindow &window);
// LoadPairList is these two in turn: the whole read, closed on every way out,
// which touches no control, so that a front end may run it on another thread
// while it builds the window; then the lists filled from it, before the
// window first shows.
void ReadPairList(DataFile &dataFile, WindowValues &values);
void ShowPairListRead(PairListWindow &window);
void SyncSelection(PairListWindow &window, ListBox &source);
void NextRelationType(PairListWindow &window);
void PreviousRelationType(PairListWindow &window);
void AddPair(PairListWindow &window);
void DeleteSelectedPair(PairListWindow &window);
void SavePairList(PairListWindow &window);
void ReloadPairList(PairListWindow &window);
void ExitProgram(PairListWindow &window);
