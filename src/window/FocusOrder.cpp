// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/FocusOrder.h"

#include "window/ControlTable.h"

#include <algorithm>

bool takesFocus(const ControlEntry &entry)
{
    // A kind not listed here stays out of the Tab order, since focusOrder keeps only what passes
    // this test.
    return entry.kind == ControlKind::ListBox || entry.kind == ControlKind::TextBox || entry.kind == ControlKind::Button;
}

std::vector<const ControlEntry *> focusOrder()
{
    std::vector<const ControlEntry *> focusable;
    for (const ControlEntry &entry : controlTable()) {
        if (takesFocus(entry))
            focusable.push_back(&entry);
    }
    // Only the order of the positions counts, so gaps do no harm; std::sort keeps no order among
    // equal ones, so they need to differ.
    std::sort(focusable.begin(), focusable.end(), [](const ControlEntry *a, const ControlEntry *b) { return a->tabPosition < b->tabPosition; });
    return focusable;
}
