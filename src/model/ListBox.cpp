// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "model/ListBox.h"

#include "datafile/StepFailed.h"

#include <algorithm>
#include <numeric>
#include <utility>

// Keeps the texts of all items end to end in one string, characters_, with the offset where each
// item ends in ends_: "uno", "dos" and "tres" are "unodostres" with ends 3, 6 and 10. Appending
// and removing keep the two in step and tell the view, if one is set. A change of selection also
// runs the selection event, but a removal that moves or clears the selection does not.
void ListBox::setView(ListBoxView *view)
{
    view_ = view;
}

void ListBox::onSelectionEvent(EventHandler handler)
{
    selectionEvent_ = std::move(handler);
}

void ListBox::append(std::u16string_view item)
{
    appendAll({&item, 1});
}

void ListBox::reserveFor(std::u16string_view item)
{
    reserveFor({&item, 1});
}

void ListBox::reserveFor(std::span<const std::u16string_view> items)
{
    failingAsStep([&] {
        // The sum starts from the present size, as reserve takes a total and not an addition.
        characters_.reserve(std::accumulate(items.begin(), items.end(), characters_.size(),
                                            [](std::size_t total, std::u16string_view text) { return total + text.size(); }));
        ends_.reserve(ends_.size() + items.size());
    });
}

void ListBox::appendAll(std::span<const std::u16string_view> items)
{
    if (items.empty())
        return;
    // Before anything changes, so that a failure leaves the list as it was.
    reserveFor(items);
    const int first = count();
    for (const std::u16string_view text : items) {
        characters_ += text;
        ends_.push_back(characters_.size());
    }
    if (view_)
        view_->itemsAppended(first, static_cast<int>(items.size()));
}

void ListBox::reserveFor(const ListItems &items)
{
    // An empty list needs no room, because appendAll then swaps the buffers in instead of copying.
    if (count() == 0)
        return;
    failingAsStep([&] {
        characters_.reserve(characters_.size() + items.characters.size());
        ends_.reserve(ends_.size() + items.ends.size());
    });
}

void ListBox::appendAll(ListItems &&items)
{
    if (items.ends.empty())
        return;
    const int first = count();
    if (first == 0) {
        characters_.swap(items.characters);
        ends_.swap(items.ends);
    } else {
        // Before anything changes, so that a failure leaves the list as it was.
        reserveFor(items);
        const std::size_t offset = characters_.size();
        characters_ += items.characters;
        // The new ends count from the start of their own string, so they move by what was already
        // here: 3 after 10 characters becomes 13.
        for (const std::size_t end : items.ends)
            ends_.push_back(offset + end);
    }
    if (view_)
        view_->itemsAppended(first, count() - first);
}

void ListBox::removeAt(int index)
{
    requireItem(index);
    removeItems(index, 1);
}

void ListBox::removeFirstRows(int count)
{
    if (count < 0 || count > this->count())
        throw StepFailed("cannot remove " + std::to_string(count) + " items from the list");
    if (count > 0)
        removeItems(0, count);
}

// Takes a checked range with count above zero. The view is told first, while the texts can still
// be read, and again once the selection is settled.
void ListBox::removeItems(int first, int count)
{
    if (view_)
        view_->itemsRemoving(first, count);
    const int last = first + count - 1;
    const std::size_t from = start(first);
    const std::size_t removed = ends_[static_cast<std::size_t>(last)] - from;
    characters_.erase(from, removed);
    const auto firstEnd = ends_.begin() + first;
    ends_.erase(firstEnd, firstEnd + count);
    // Removing "dos" from ends 3, 6 and 10 erases 3 characters and leaves 3 and 7.
    std::for_each(ends_.begin() + first, ends_.end(), [removed](std::size_t &end) { end -= removed; });
    // With row 1 removed, a selected row 2 becomes 1, and a selected row 1 becomes -1.
    if (selectedIndex_ > last)
        selectedIndex_ -= count;
    else if (selectedIndex_ >= first)
        selectedIndex_ = -1;
    if (view_)
        view_->selectedIndexShown(selectedIndex_);
}

// The result points into characters_, so it holds only until the next append or removal.
std::u16string_view ListBox::textAt(int index) const
{
    requireItem(index);
    const std::size_t from = start(index);
    return std::u16string_view(characters_).substr(from, ends_[static_cast<std::size_t>(index)] - from);
}

int ListBox::count() const
{
    return static_cast<int>(ends_.size());
}

int ListBox::selectedIndex() const
{
    return selectedIndex_;
}

// Takes -1 to clear the selection. Setting the index it already has runs no event.
void ListBox::setSelectedIndex(int index)
{
    if (index != -1)
        requireItem(index);
    if (index != selectedIndex_)
        changeSelectedIndex(index);
}

// Ignores a row out of range, where setSelectedIndex throws; -1 is ignored too.
void ListBox::selectByUser(int index)
{
    if (index >= 0 && index < count() && index != selectedIndex_)
        changeSelectedIndex(index);
}

void ListBox::changeSelectedIndex(int index)
{
    // Stored before the calls, so that the view and the handler read the new index.
    selectedIndex_ = index;
    if (view_)
        view_->selectedIndexShown(index);
    if (selectionEvent_)
        selectionEvent_();
}

void ListBox::requireItem(int index) const
{
    if (index < 0 || index >= count())
        throw StepFailed("no item " + std::to_string(index) + " in the list");
}

std::size_t ListBox::start(int row) const
{
    // An item starts where the one before it ends; row 0 has none before it.
    return row == 0 ? 0 : ends_[static_cast<std::size_t>(row) - 1];
}
