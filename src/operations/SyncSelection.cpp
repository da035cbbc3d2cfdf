// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "model/ListBox.h"
#include "operations/PairListWindow.h"

// Each list sets its next neighbour first (List3 sets List2 before List1), so
// the nested runs reach every list once, in the order the window's cascades
// are described, and end at most three deep.
void SyncSelection(PairListWindow &window, ListBox &source)
{
    ListBox *first = &window.List2;
    ListBox *second = &window.List3;
    if (&source == &window.List2) {
        first = &window.List1;
    } else if (&source == &window.List3) {
        first = &window.List2;
        second = &window.List1;
    }

    // Each setting may run the target's own SyncSelection before it returns;
    // the source is read again because that run may have moved it.
    first->setSelectedIndex(source.selectedIndex());
    second->setSelectedIndex(source.selectedIndex());
}
