// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/ListView.h"

#include <QScopedValueRollback>

#include <utility>

// Keeps a Qt list view and a list box in step, both ways. Changes to the list box arrive through
// its view calls, which update the column's rows or the selection while a flag marks them as not
// the user's. A selection made in the view goes the other way, through the selection model's
// signal to the list box. Rows and selection already in the list box are shown during
// construction, after the model and the signal are in place.
ListView::ListView(ListBox &items, QWidget *parent)
    : FixedRowListView(parent)
    , items_(items)
    , column_(items)
{
    setModel(&column_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::followSelectionModel);
    items_.setView(this);
    itemsAppended(0, items_.count());
    selectedIndexShown(items_.selectedIndex());
}

ListView::~ListView()
{
    // The column is destroyed before the base view, so a selection signal during that teardown
    // must no longer reach this object.
    disconnect(selectionModel(), nullptr, this, nullptr);
    items_.setView(nullptr);
}

void ListView::setAccessibleItemText(std::function<QString(int index)> text)
{
    column_.setAccessibleText(std::move(text));
}

void ListView::itemsAppended(int, int)
{
    column_.rowsAppended();
}

void ListView::itemsRemoving(int first, int count)
{
    // When the current row goes, Qt may select a neighbouring one; under the flag that is not
    // reported as the user's choice.
    const QScopedValueRollback quiet(changingQuietly_, true);
    column_.rowsRemoving(first, count);
}

void ListView::selectedIndexShown(int index)
{
    const QScopedValueRollback quiet(changingQuietly_, true);
    // Clearing drops the current item as well as the selection, so -1 leaves neither behind.
    if (index == -1)
        selectionModel()->clear();
    else
        selectRow(index);
}

void ListView::selectRow(int index)
{
    const QModelIndex row = column_.index(index);
    // Without the focus the row is selected but not made current, which keeps the current item to
    // the focused list.
    if (hasFocus())
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    // A list whose index is set shows that row, so that the three lists show
    // the selected pair side by side.
    scrollTo(row);
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // A click below the rows, Ctrl+click and Ctrl+Space would deselect.
    const QItemSelectionModel::SelectionFlags command = FixedRowListView::selectionCommand(index, event);
    // Commands that only clear, toggle or deselect become no change, so a click cannot leave the
    // list without its selected row.
    if (!index.isValid() || !command.testFlag(QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListView::followSelectionModel()
{
    if (changingQuietly_)
        return;
    // An empty selection is not passed on; the list box keeps its index.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        items_.selectByUser(selected.first().row());
}

void ListView::focusInEvent(QFocusEvent *event)
{
    // The keys move on from the selected row, and that row is the focused item.
    if (const int selected = items_.selectedIndex(); selected != -1)
        selectionModel()->setCurrentIndex(column_.index(selected), QItemSelectionModel::NoUpdate);
    FixedRowListView::focusInEvent(event);
}

void ListView::focusOutEvent(QFocusEvent *event)
{
    FixedRowListView::focusOutEvent(event);
    // Only the current item is dropped; NoUpdate leaves the selected row as it is.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
