#include "ui/ListView.h"

#include <QAccessible>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <utility>

ListView::ListView(ListBox &items, QWidget *parent)
    : QListView(parent)
    , items_(items)
    , column_(items)
{
    setModel(&column_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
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
    disconnect(selectionModel(), nullptr, this, nullptr);
    items_.setView(nullptr);
}

void ListView::setAccessibleItemText(std::function<QString(int index)> text)
{
    column_.setAccessibleText(std::move(text));
}

void ListView::itemsAppended(int, int)
{
    // Assistive technology, which reads every row, is told of all at once.
    if (!painted_ && !QAccessible::isActive())
        column_.tellViewOfRows(rowsThatCanShow());
    else
        column_.makeAllRowsKnown();
    if (column_.holdsRowsBack())
        heldRows_.defer();
    else
        heldRows_.cancel();
}

void ListView::itemsRemoving(int first, int count)
{
    makeAllRowsKnown();
    const QScopedValueRollback quiet(changingQuietly_, true);
    column_.rowsRemoving(first, count);
}

void ListView::selectedIndexShown(int index)
{
    const QScopedValueRollback quiet(changingQuietly_, true);
    if (index == -1)
        selectionModel()->clear();
    else
        selectRow(index);
}

void ListView::selectRow(int index)
{
    if (index >= column_.rowCount())
        makeAllRowsKnown();
    const QModelIndex row = column_.index(index);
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
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (!index.isValid() || !command.testFlag(QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListView::followSelectionModel()
{
    if (changingQuietly_)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        items_.selectByUser(selected.first().row());
}

void ListView::focusInEvent(QFocusEvent *event)
{
    // The keys move on from the selected row, and that row is the focused item.
    if (const int selected = items_.selectedIndex(); selected != -1) {
        if (selected >= column_.rowCount())
            makeAllRowsKnown();
        selectionModel()->setCurrentIndex(column_.index(selected), QItemSelectionModel::NoUpdate);
    }
    QListView::focusInEvent(event);
}

void ListView::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int ListView::rowsThatCanShow() const
{
    return height() + 1;
}

bool ListView::lookChangesWithRowsUpTo(int rowCount) const
{
    const QScrollBar &bar = *verticalScrollBar();
    if (bar.maximum() == bar.minimum())
        return items_.count() < rowCount;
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
    option.maximum += (rowCount - items_.count()) * scrollStepOfRow();
    return slider() != now;
}

void ListView::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        heldRows_.runAtNextTurn();
    }
}

void ListView::resizeEvent(QResizeEvent *event)
{
    // Taller, the list could show more rows than its view has been told of.
    if (column_.holdsRowsBack() && height() >= column_.rowCount())
        makeAllRowsKnown();
    QListView::resizeEvent(event);
}

void ListView::updateGeometries()
{
    // The view sets the scroll range for the rows it knows of, at times in a
    // nested call; the rows held back are added to that range once, so that
    // the first frame shows the slider as the whole list will.
    QScrollBar &bar = *verticalScrollBar();
    bar.setMaximum(bar.maximum() - std::exchange(heldRowsRange_, 0));
    QListView::updateGeometries();
    const int viewsMaximum = bar.maximum() - std::exchange(heldRowsRange_, 0);
    heldRowsRange_ = (items_.count() - column_.rowCount()) * scrollStepOfRow();
    bar.setMaximum(viewsMaximum + heldRowsRange_);
}

void ListView::makeAllRowsKnown()
{
    heldRows_.runNow();
}

int ListView::scrollStepOfRow() const
{
    return verticalScrollMode() == ScrollPerItem ? 1 : visualRect(column_.index(0)).height();
}
