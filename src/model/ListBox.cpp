#include "model/ListBox.h"

#include "datafile/StepFailed.h"

#include <QAccessible>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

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
    // Assistive technology, which reads every row, is told of all at once.
    const bool holdBack = !painted_ && !QAccessible::isActive();
    failingAsStep([&] {
        if (holdBack)
            items_.append(items, rowsThatCanShow());
        else
            items_.append(items);
    });
    if (items_.holdsRowsBack())
        heldRows_.defer();
    else
        heldRows_.cancel();
}

void ListBox::removeAt(int index)
{
    requireItem(index);
    makeAllRowsKnown();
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
    if (count < 0 || count > items_.count())
        throw StepFailed("cannot remove " + std::to_string(count) + " items from the list");
    if (count == 0)
        return;
    makeAllRowsKnown();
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
    return items_.count();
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
    if (index >= items_.rowCount())
        makeAllRowsKnown();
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

int ListBox::rowsThatCanShow() const
{
    return height() + 1;
}

bool ListBox::lookChangesWithRowsUpTo(int rowCount) const
{
    const QScrollBar &bar = *verticalScrollBar();
    if (bar.maximum() == bar.minimum())
        return count() < rowCount;
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.rect = QRect(0, 0, bar.sizeHint().width(), height());
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    const auto slider = [&] { return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar); };
    const QRect now = slider();
    option.maximum += (rowCount - count()) * scrollStepOfRow();
    return slider() != now;
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        heldRows_.runAtNextTurn();
    }
}

void ListBox::resizeEvent(QResizeEvent *event)
{
    // Taller, the list could show more rows than its view has been told of.
    if (items_.holdsRowsBack() && height() >= items_.rowCount())
        makeAllRowsKnown();
    QListView::resizeEvent(event);
}

void ListBox::updateGeometries()
{
    // The view sets the scroll range for the rows it knows of, at times in a
    // nested call; the rows held back are added to that range once, so that
    // the first frame shows the slider as the whole list will.
    QScrollBar &bar = *verticalScrollBar();
    bar.setMaximum(bar.maximum() - std::exchange(heldRowsRange_, 0));
    QListView::updateGeometries();
    const int viewsMaximum = bar.maximum() - std::exchange(heldRowsRange_, 0);
    heldRowsRange_ = (items_.count() - items_.rowCount()) * scrollStepOfRow();
    bar.setMaximum(viewsMaximum + heldRowsRange_);
}

void ListBox::makeAllRowsKnown()
{
    heldRows_.runNow();
}

int ListBox::scrollStepOfRow() const
{
    return verticalScrollMode() == ScrollPerItem ? 1 : visualRect(items_.index(0)).height();
}

void ListBox::requireItem(int index) const
{
    if (index < 0 || index >= items_.count())
        throw StepFailed("no item " + std::to_string(index) + " in the list");
}
