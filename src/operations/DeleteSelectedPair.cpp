// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"
#include "operations/SharedSteps.h"

void DeleteSelectedPair(PairListWindow &window)
{
    try {
        // Remove the selected row from each list. Removing raises no selection
        // event, so each list still holds its own selected index when its turn
        // comes.
        window.List1.removeAt(window.List1.selectedIndex());
        window.List2.removeAt(window.List2.selectedIndex());
        window.List3.removeAt(window.List3.selectedIndex());
        --window.values.lastRow;
        window.Form1.setUnsavedChanges(true);
        SelectFirstRow(window);
    } catch (const StepFailed &) {
        // Recovery point: nothing was selected, so nothing is removed.
    }
}
