// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/EventTable.h"

#include "operations/Operations.h"
#include "operations/PairListWindow.h"

#include <array>

namespace {

using enum ControlEvent;

// Each list's selection event brings the other two lists along.
const std::array kTable{
    EventEntry{"Form1", Load, LoadPairList},
    EventEntry{"List1", SelectionChange, [](PairListWindow &window) { SyncSelection(window, window.List1); }},
    EventEntry{"List2", SelectionChange, [](PairListWindow &window) { SyncSelection(window, window.List2); }},
    EventEntry{"List3", SelectionChange, [](PairListWindow &window) { SyncSelection(window, window.List3); }},
    EventEntry{"Command1", Click, AddPair},
    EventEntry{"Command2", Click, DeleteSelectedPair},
    EventEntry{"Command3", Click, SavePairList},
    EventEntry{"Command4", Click, ReloadPairList},
    EventEntry{"Command5", Click, PreviousRelationType},
    EventEntry{"Command6", Click, NextRelationType},
    EventEntry{"Command7", Click, ExitProgram},
};

} // namespace

// Gives a view of the whole table, not a copy, and the table lasts as long as the program.
// WindowCore runs the first row that matches both control and event, so a second row for the same
// two would stay idle. A SelectionChange row must name one of the three lists, as assemble uses
// listNamed's answer without a null check.
std::span<const EventEntry> eventTable()
{
    return kTable;
}
