// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/TextColumn.h"

#include "model/ListBox.h"
#include "ui/QtText.h"
#include "window/ShownText.h"

#include <utility>

// Presents a list box to Qt as a model of one column. The text is read from the list box on
// request, while the row count is the model's own and moves only between Qt's begin and end calls.
// The view thus never sees a count it has not been told of.
TextColumn::TextColumn(const ListBox &items)
    : items_(items)
{
}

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
    // Without a function set, this role gets an empty value like the other unsupported ones.
    if (role == Qt::AccessibleTextRole && accessibleText_)
        return accessibleText_(index.row());
    if (role != Qt::DisplayRole)
        return {};
    // The view lays out, and the accessibility of the item reads, only what
    // it is given.
    return toQString(shownText(items_, index.row()));
}

void TextColumn::setAccessibleText(std::function<QString(int row)> text)
{
    accessibleText_ = std::move(text);
}

void TextColumn::rowsAppended()
{
    const int count = items_.count();
    // Repeated calls do nothing once the rows are known. Going from 3 to 5 announces rows 3 to 4.
    if (count <= knownRows_)
        return;
    beginInsertRows({}, knownRows_, count - 1);
    knownRows_ = count;
    endInsertRows();
}

void TextColumn::rowsRemoving(int first, int count)
{
    // Qt takes an inclusive last row: first 2 and count 3 remove rows 2 to 4.
    beginRemoveRows({}, first, first + count - 1);
    knownRows_ -= count;
    endRemoveRows();
}
