#include "model/LoadBuffer.h"

#include "datafile/StepFailed.h"

#include <string>
#include <utility>

LoadBuffer::LoadBuffer()
    : rows_(RowCount)
{
    // Room for a full file of everyday words, so that a first read seldom
    // moves the texts; memory that is never written costs nothing.
    texts_.reserve(std::size_t{RowCount} * 3 * 16);
}

std::u16string_view LoadBuffer::cell(int row, int cell) const
{
    const Span &text = span(row, cell);
    return std::u16string_view(texts_).substr(text.start, text.length);
}

void LoadBuffer::setCell(int row, int cell, std::u16string_view text)
{
    Span &replaced = span(row, cell);
    heldLength_ -= replaced.length;
    // Replaced texts stay behind until they outweigh the held ones, so that
    // reading a file again and again keeps the buffer bounded.
    if (texts_.size() - heldLength_ > heldLength_ + text.size()) {
        replaced = {};
        dropReplacedTexts();
    }
    replaced = {texts_.size(), text.size()};
    texts_ += text;
    heldLength_ += text.size();
}

LoadBuffer::Span &LoadBuffer::span(int row, int cell)
{
    return const_cast<Span &>(std::as_const(*this).span(row, cell));
}

const LoadBuffer::Span &LoadBuffer::span(int row, int cell) const
{
    if (row < 0 || row >= RowCount || cell < 0 || cell >= CellCount)
        throw StepFailed("no cell " + std::to_string(row) + ", " + std::to_string(cell) + " in the load buffer");
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)];
}

void LoadBuffer::dropReplacedTexts()
{
    std::u16string held;
    held.reserve(heldLength_);
    for (auto &row : rows_) {
        for (Span &text : row) {
            const std::size_t start = held.size();
            held.append(texts_, text.start, text.length);
            text.start = start;
        }
    }
    texts_ = std::move(held);
}
