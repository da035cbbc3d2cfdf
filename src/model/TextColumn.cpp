/*
 * Keeps the texts of all rows end to end in one buffer and finds each by the end offsets on either
 * side of it. Appending stores every text at once but announces rows to the view only up to a
 * limit. knownRows_ counts the rows announced, and rowCount and index go by it, while count goes
 * by the texts stored. Removal first announces what was held back, so that both counts agree, then
 * shifts the later offsets.
 */
#include "model/TextColumn.h"

#include <algorithm>
#include <numeric>
#include <utility>

int TextColumn::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : knownRows_;
}

QModelIndex TextColumn::index(int row, int column, const QModelIndex &parent) const
{
    const bool inside = row >= 0 && row < knownRows_ && column == 0 && !parent.isValid();
    return inside ? createIndex(row, column) : QModelIndex();
}

QVariant TextColumn::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::AccessibleTextRole && accessibleText_)
        return accessibleText_(index.row());
    if (role != Qt::DisplayRole)
        return {};
    // A list 145 px wide shows about fifty characters; the view lays out,
    // and the accessibility of the item reads, only what it is given.
    const std::u16string_view shown = view(index.row()).substr(0, MostCharactersShown);
    // QChar has the layout of char16_t. The QString copies the characters, so it outlives later
    // changes to the buffer.
    return QString(reinterpret_cast<const QChar *>(shown.data()), static_cast<qsizetype>(shown.size()));
}

int TextColumn::count() const
{
    return static_cast<int>(ends_.size());
}

void TextColumn::reserve(std::span<const std::u16string_view> texts)
{
    characters_.reserve(std::accumulate(texts.begin(), texts.end(), characters_.size(),
                                        [](std::size_t total, std::u16string_view text) { return total + text.size(); }));
    ends_.reserve(ends_.size() + texts.size());
}

void TextColumn::append(std::span<const std::u16string_view> texts, int mostKnownRows)
{
    // Before anything changes, so that a failure leaves the column as it was.
    reserve(texts);
    for (const std::u16string_view text : texts) {
        characters_ += text;
        ends_.push_back(characters_.size());
    }
    tellViewOfRows(mostKnownRows);
}

void TextColumn::remove(int first, int count)
{
    if (count <= 0)
        return;
    // The view knows of knownRows_ rows only, so a removal reaching past them would name rows it
    // never had.
    makeAllRowsKnown();
    const int last = first + count - 1;
    beginRemoveRows({}, first, last);
    const std::size_t from = start(first);
    const std::size_t removed = ends_[static_cast<std::size_t>(last)] - from;
    characters_.erase(from, removed);
    const auto firstEnd = ends_.begin() + first;
    ends_.erase(firstEnd, firstEnd + count);
    // With ends 3, 5, 9, removing row 1 takes 2 characters from offset 3 and leaves ends 3, 7.
    std::for_each(ends_.begin() + first, ends_.end(), [removed](std::size_t &end) { end -= removed; });
    knownRows_ -= count;
    endRemoveRows();
}

void TextColumn::setAccessibleText(std::function<QString(int row)> text)
{
    accessibleText_ = std::move(text);
}

bool TextColumn::holdsRowsBack() const
{
    return knownRows_ < count();
}

void TextColumn::makeAllRowsKnown()
{
    tellViewOfRows(count());
}

// The rows the view may know of and does not yet, in one insertion.
void TextColumn::tellViewOfRows(int mostKnownRows)
{
    // With 100 rows stored, none known and a limit of 30, rows 0 to 29 are inserted now;
    // makeAllRowsKnown later inserts 30 to 99.
    const int known = std::min(count(), mostKnownRows);
    if (known <= knownRows_)
        return;
    beginInsertRows({}, knownRows_, known - 1);
    // Changed between begin and end, so that rowCount agrees with what the view is told.
    knownRows_ = known;
    endInsertRows();
}

std::u16string_view TextColumn::view(int row) const
{
    const std::size_t from = start(row);
    return std::u16string_view(characters_).substr(from, ends_[static_cast<std::size_t>(row)] - from);
}

std::size_t TextColumn::start(int row) const
{
    return row == 0 ? 0 : ends_[static_cast<std::size_t>(row) - 1];
}
