#include "model/ListBox.h"

#include "datafile/StepFailed.h"

#include <QScopedValueRollback>

#include <string>
#include <utility>

namespace {

std::u16string_view viewOf(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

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
    const std::u16string_view text = viewOf(item);
    appendAll({&text, 1});
}

void ListBox::reserveFor(const QString &item)
{
    const std::u16string_view text = viewOf(item);
    reserveFor({&text, 1});
}

void ListBox::reserveFor(std::span<const std::u16string_view> items)
{
    failingAsStep([&] { items_.reserve(items); });
}

void ListBox::appendAll(std::span<const std::u16string_view> items)
{
    failingAsStep([&] { items_.append(items); });
}

void ListBox::removeAt(int index)
{
    requireItem(index);
    QScopedValueRollback quiet(changingQuietly_, true);
    items_.remove(index, 1);
    if (index == selectedIndex_)
        selectedIndex_ = -1;
    else if (index < selectedIndex_)
        --selectedIndex_;
    // The view moves its current item off a removed row on its own; undo that.
    showSelectedIndex();
}

void ListBox::removeFirstRows(int count)
{
    if (count < 0 || count > items_.rowCount())
        throw StepFailed("cannot remove " + std::to_string(count) + " items from the list");
    if (count == 0)
        return;
    QScopedValueRollback quiet(changingQuietly_, true);
    items_.remove(0, count);
    selectedIndex_ = selectedIndex_ < count ? -1 : selectedIndex_ - count;
    showSelectedIndex();
}

std::u16string_view ListBox::textAt(int index) const
{
    requireItem(index);
    return items_.view(index);
}

int ListBox::count() const
{
    return items_.rowCount();
}

void ListBox::setAccessibleItemText(std::function<QString(int index)> text)
{
    items_.setAccessibleText(std::move(text));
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
        selectRow(index);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // A click below the rows, Ctrl+click and Ctrl+Space would deselect.
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (!index.isValid() || !command.testFlag(QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return command;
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
    selectRow(selectedIndex_);
}

void ListBox::selectRow(int index)
{
    const QModelIndex row = items_.index(index);
    if (hasFocus())
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    // A list whose index is set shows that row, so that the three lists show
    // the selected pair side by side.
    scrollTo(row);
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    // The keys move on from the selected row, and that row is the focused item.
    if (selectedIndex_ != -1)
        selectionModel()->setCurrentIndex(items_.index(selectedIndex_), QItemSelectionModel::NoUpdate);
    QListView::focusInEvent(event);
}

void ListBox::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListBox::requireItem(int index) const
{
    if (index < 0 || index >= items_.rowCount())
        throw StepFailed("no item " + std::to_string(index) + " in the list");
}
