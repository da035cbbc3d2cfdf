// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/ListItems.h"

#include <array>
#include <optional>

class DataFile;
class ListBox;
struct PairListWindow;
struct WindowValues;

// The items of List1, List2 and List3, in that order.
using ListColumns = std::array<ListItems, 3>;

// What a read of the data file made ready to show: its rows as the three
// lists' items, or none when memory ran out for them.
struct PairListRead
{
    std::optional<ListColumns> columns;
};

// The window's event handlers, one file each, written as their steps in order.
void LoadPairList(PairListWindow &window);
// LoadPairList is these two in turn: the whole read, closed on every way out,
// and its rows made ready as the lists' items, which touches no control nor
// list, so that a front end may run it on another thread while it builds the
// window; then the lists filled with them, before the window first shows.
PairListRead ReadPairList(DataFile &dataFile, WindowValues &values);
void ShowPairListRead(PairListWindow &window, PairListRead &&read);
void SyncSelection(PairListWindow &window, ListBox &source);
void NextRelationType(PairListWindow &window);
void PreviousRelationType(PairListWindow &window);
void AddPair(PairListWindow &window);
void DeleteSelectedPair(PairListWindow &window);
void SavePairList(PairListWindow &window);
void ReloadPairList(PairListWindow &window);
void ExitProgram(PairListWindow &window);
