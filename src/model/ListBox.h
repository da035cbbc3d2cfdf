// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/FrontEnd.h"
#include "model/ListItems.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// One column of the pair list: an unsorted list of texts with one selected
// index, -1 for none. Setting a different index raises the selection event
// before the setting returns, as a selection by mouse or keyboard does;
// setting the index it already holds, and adding or removing items, raise
// nothing. The user moves the selection but never clears it; only the program
// can. The texts are kept in one buffer, so that tens of thousands of rows
// fill and empty with a few allocations.
class ListBox
{
public:
    ListBox() = default;
    ListBox(const ListBox &) = delete;
    ListBox &operator=(const ListBox &) = delete;

    // Who shows the list; none at first.
    void setView(ListBoxView *view);
    // What the selection event runs: the window's table of events sets it.
    void onSelectionEvent(EventHandler handler);

    // Both fail with StepFailed, adding nothing, when memory runs out.
    void append(std::u16string_view item);
    // Room for appending the item; fails with StepFailed when there is none.
    void reserveFor(std::u16string_view item);
    // Many items at once: a whole file's rows in one change.
    void appendAll(std::span<const std::u16string_view> items);
    // Room for appending the items, so that appending them needs no more
    // memory. Fails with StepFailed when memory runs out.
    void reserveFor(std::span<const std::u16string_view> items);
    // A column made ready apart, in one change: an empty list takes its
    // buffers over, moving no text; any other appends it, after making room as
    // reserveFor does.
    void appendAll(ListItems &&items);
    void reserveFor(const ListItems &items);
    // Fails with StepFailed for an index outside the list, -1 included.
    void removeAt(int index);
    // The end state of removing item 0 count times, in one change. Fails with
    // StepFailed, removing nothing, when the list holds fewer items.
    void removeFirstRows(int count);
    // The whole text, without a copy, valid until the list changes. Fails
    // with StepFailed for an index outside the list.
    std::u16string_view textAt(int index) const;
    int count() const;

    int selectedIndex() const;
    // Fails with StepFailed unless the index is -1 or that of an item.
    void setSelectedIndex(int index);
    // The row the user selected with the mouse or the keyboard. Anything but
    // an item's index changes nothing: the user never clears the selection.
    void selectByUser(int index);

private:
    void changeSelectedIndex(int index);
    // Removes items first to first + count - 1, telling the view, and moves
    // the selected index with its row; no selection event.
    void removeItems(int first, int count);
    void requireItem(int index) const;
    std::size_t start(int row) const;

    std::u16string characters_;
    // Where each row's text ends in characters_.
    std::vector<std::size_t> ends_;
    int selectedIndex_ = -1;
    ListBoxView *view_ = nullptr;
    EventHandler selectionEvent_;
};
