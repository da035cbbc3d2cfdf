// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

class ListView;
struct PairListWindow;

// The window as a screen reader tells it.

// Each item of the three lists tells the whole pair of its row.
void tellWholePairs(PairListWindow &window, ListView &list1, ListView &list2, ListView &list3);
// The list's selected item, as the item that has the focus, if the list has
// it. Qt 6.4 tells a list that takes the focus, not its item.
void tellFocusedItem(ListView &list);
