// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "model/LoadBuffer.h"

#include "datafile/StepFailed.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Apart, so that the check of every cell read and written stays small.
[[noreturn]] void failNoCell(int row, int cell)
{
    throw StepFailed("no cell " + std::to_string(row) + ", " + std::to_string(cell) + " in the load buffer");
}

void requireCell(int row, int cell)
{
    if (row < 0 || row >= kMostRows || cell < 0 || cell >= LoadBuffer::kCellCount) [[unlikely]]
        failNoCell(row, cell);
}

} // namespace

LoadBuffer::LoadBuffer()
{
    // Memory that is never written costs nothing: the rows take theirs as they
    // are written, and the texts have room for a full file of everyday words,
    // so that a first read seldom moves them.
    rows_.reserve(kMostRows);
    texts_.reserve(std::size_t{kMostRows} * 3 * 16);
}

void LoadBuffer::makeAllRowsResident()
{
    rows_.resize(kMostRows);
}

std::u16string_view LoadBuffer::cell(int row, int cell) const
{
    requireCell(row, cell);
    if (static_cast<std::size_t>(row) >= rows_.size())
        return {};
    const Span &text = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)];
    return std::u16string_view(texts_).substr(text.start, text.length);
}

ListItems LoadBuffer::column(int cell, int rowCount) const
{
    requireCell(std::max(rowCount - 1, 0), cell);
    const auto rows = static_cast<std::size_t>(std::max(rowCount, 0));
    const std::size_t written = std::min(rows, rows_.size());
    const auto column = static_cast<std::size_t>(cell);
    ListItems items;
    failingAsStep([&] {
        std::size_t length = 0;
        for (std::size_t row = 0; row < written; ++row)
            length += rows_[row][column].length;
        items.characters.reserve(length);
        items.ends.reserve(rows);
        for (std::size_t row = 0; row < written; ++row) {
            const Span &text = rows_[row][column];
            items.characters.append(texts_, text.start, text.length);
            items.ends.push_back(items.characters.size());
        }
        // The rows never written are empty.
        items.ends.resize(rows, items.characters.size());
    });
    return items;
}

void LoadBuffer::setCell(int row, int cell, std::u16string_view text)
{
    requireCell(row, cell);
    if (static_cast<std::size_t>(row) >= rows_.size())
        rows_.resize(static_cast<std::size_t>(row) + 1);
    Span &held = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)];
    const std::size_t heldAfter = heldLength_ - held.length + text.size();
    // Reading the same file again puts every text where it was.
    if (text.size() <= held.length) {
        text.copy(texts_.data() + held.start, text.size());
        held.length = text.size();
        heldLength_ = heldAfter;
        return;
    }
    // A longer text goes to the end. What it replaces stays behind until the
    // texts left behind outweigh the held ones, which keeps the buffer bounded.
    // A failure leaves the cell with its old text.
    const Span replaced = std::exchange(held, Span{});
    try {
        failingAsStep([&] {
            const std::size_t heldInBuffer = heldAfter - text.size();
            if (texts_.size() - heldInBuffer > heldAfter)
                dropReplacedTexts(heldAfter);
            held = {texts_.size(), text.size()};
            texts_ += text;
        });
    } catch (const StepFailed &) {
        held = replaced;
        throw;
    }
    heldLength_ = heldAfter;
}

void LoadBuffer::dropReplacedTexts(std::size_t room)
{
    std::u16string held;
    held.reserve(room);
    for (auto &row : rows_) {
        for (Span &text : row) {
            const std::size_t start = held.size();
            held.append(texts_, text.start, text.length);
            text.start = start;
        }
    }
    texts_ = std::move(held);
}
