#include "model/ListBox.h"

#include "datafile/StepFailed.h"

#include <QScopedValueRollback>

#include <string>

ListBox::ListBox(QWidget *parent)
    : QListView(parent)
{
    setModel(&items_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::followSelectionModel);
}

void ListBox::append(const QString &item)
{
    QScopedValueRollback quiet(changingQuietly_, true);
    const int row = items_.rowCount();
    items_.insertRows(row, 1);
    items_.setData(items_.index(row), item);
}

void ListBox::appendAll(const QStringList &items)
{
    if (items.isEmpty())
        return;
    QScopedValueRollback quiet(changingQuietly_, true);
    // A model reset is one change for any number of rows; it forgets the
    // selection, which is then shown again.
    items_.setStringList(items_.stringList() + items);
    showSelectedIndex();
}

void ListBox::removeAt(int index)
{
    requireItem(index);
    QScopedValueRollback quiet(changingQuietly_, true);
    items_.removeRows(index, 1);
    if (index == selectedIndex_)
        selectedIndex_ = -1;
    else if (index < selectedIndex_)
        --selectedIndex_;
    // The view moves its current item off a removed row on its own; undo that.
    showSelectedIndex();
}

void ListBox::removeFirst(int count)
{
    if (count < 0 || count > items_.rowCount())
        throw StepFailed("cannot remove " + std::to_string(count) + " items from the list");
    if (count == 0)
        return;
    QScopedValueRollback quiet(changingQuietly_, true);
    items_.removeRows(0, count);
    selectedIndex_ = selectedIndex_ < count ? -1 : selectedIndex_ - count;
    showSelectedIndex();
}

QString ListBox::itemAt(int index) const
{
    requireItem(index);
    return items_.data(items_.index(index)).toString();
}

int ListBox::count() const
{
    return items_.rowCount();
}

int ListBox::selectedIndex() const
{
    return selectedIndex_;
}

void ListBox::setSelectedIndex(int index)
{
    if (index != -1)
        requireItem(index);
    if (index == selectedIndex_)
        return;
    if (index == -1)
        selectionModel()->clearSelection();
    else
        selectionModel()->setCurrentIndex(items_.index(index), QItemSelectionModel::ClearAndSelect);
}

void ListBox::followSelectionModel()
{
    if (changingQuietly_)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    const int index = selected.isEmpty() ? -1 : selected.first().row();
    if (index == selectedIndex_)
        return;
    selectedIndex_ = index;
    emit selectionEvent();
}

void ListBox::showSelectedIndex()
{
    QScopedValueRollback quiet(changingQuietly_, true);
    if (selectedIndex_ == -1) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(items_.index(selectedIndex_), QItemSelectionModel::ClearAndSelect);
}

void ListBox::requireItem(int index) const
{
    if (index < 0 || index >= items_.rowCount())
        throw StepFailed("no item " + std::to_string(index) + " in the list");
}
