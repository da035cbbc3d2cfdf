#pragma once

#include "model/ListBox.h"
#include "ui/DeferredWork.h"
#include "ui/TextColumn.h"

#include <QListView>

#include <functional>

// A list box as Qt's list view shows it: its items in one column, its selected
// index as the selected row, and what the user selects told back to it. Only
// while the list has the focus does it hold a current item, which assistive
// technologies report as focused.
//
// Rows appended before the list is first painted reach the view only as far
// as they can show, so that the first frame lays out no more; the rest follow
// at the next turn of the event loop after that paint (a DeferredWork). Until
// then nothing can tell: the list box holds every row, and the scroll bar
// stands for every row.
class ListView : public QListView, private ListBoxView
{
    Q_OBJECT

public:
    ListView(ListBox &items, QWidget *parent = nullptr);
    ~ListView() override;

    ListBox &items() { return items_; }

    // What assistive technologies are told of an item in place of its text.
    void setAccessibleItemText(std::function<QString(int index)> text);

    // At least as many rows as can show at once: each is a pixel high or more.
    int rowsThatCanShow() const;
    // Whether appending rows up to `rowCount` in all could change how the
    // list looks at its top. They cannot once the scroll bar's slider has its
    // least length, however long the bar is laid out.
    bool lookChangesWithRowsUpTo(int rowCount) const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void itemsAppended(int first, int count) override;
    void itemsRemoving(int first, int count) override;
    void selectedIndexShown(int index) override;

    void makeAllRowsKnown();
    // What a row adds to the scroll bar's range.
    int scrollStepOfRow() const;
    void followSelectionModel();
    void selectRow(int index);

    ListBox &items_;
    TextColumn column_;
    // Set while the view shows the list box's own changes, so that the
    // selection model's signals are not taken for the user's.
    bool changingQuietly_ = false;
    bool painted_ = false;
    // What the rows held back add to the scroll bar's range.
    int heldRowsRange_ = 0;
    DeferredWork heldRows_{[this] { column_.makeAllRowsKnown(); }};
};
