#pragma once

#include "model/DeferredWork.h"
#include "model/TextColumn.h"

#include <QListView>

#include <functional>
#include <span>
#include <string_view>

// One column of the pair list: an unsorted list of texts with one selected
// index, -1 for none. Setting a different index raises selectionEvent before
// the setting returns, as a selection by mouse or keyboard does; setting the
// index it already holds, and adding or removing items, raise nothing. The
// user moves the selection but never clears it; only the program can. Only
// while the list has the focus does it hold a current item, which assistive
// technologies report as focused.
//
// Rows appended before the list is first painted reach its view only as far
// as they can show, so that the first frame lays out no more; the rest follow
// at the next turn of the event loop after that paint (a DeferredWork). Until
// then nothing can tell: every facility here sees every row, and the scroll
// bar stands for every row.
class ListBox : public QListView
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    // Both fail with StepFailed, adding nothing, when memory runs out.
    void append(const QString &item);
    // Room for appending the item; fails with StepFailed when there is none.
    void reserveFor(const QString &item);
    // Many items at once: a whole file's rows in one model change.
    void appendAll(std::span<const std::u16string_view> items);
    // Room for appending the items, so that appending them needs no more
    // memory. Fails with StepFailed when memory runs out.
    void reserveFor(std::span<const std::u16string_view> items);
    // Fails with StepFailed for an index outside the list, -1 included.
    void removeAt(int index);
    // The end state of removing item 0 count times, in one model change.
    // Fails with StepFailed, removing nothing, when the list holds fewer items.
    void removeFirstRows(int count);
    // The whole text, without a copy, valid until the list changes. Fails
    // with StepFailed for an index outside the list.
    std::u16string_view textAt(int index) const;
    int count() const;

    // What assistive technologies are told of an item in place of its text.
    void setAccessibleItemText(std::function<QString(int index)> text);

    int selectedIndex() const;
    // Fails with StepFailed unless the index is -1 or that of an item.
    void setSelectedIndex(int index);

    // At least as many rows as can show at once: each is a pixel high or more.
    int rowsThatCanShow() const;
    // Whether appending rows up to `rowCount` in all could change how the
    // list looks at its top. They cannot once the scroll bar's slider has its
    // least length, however long the bar is laid out.
    bool lookChangesWithRowsUpTo(int rowCount) const;

signals:
    void selectionEvent();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void makeAllRowsKnown();
    // What a row adds to the scroll bar's range.
    int scrollStepOfRow() const;
    void followSelectionModel();
    void showSelectedIndex();
    void selectRow(int index);
    void requireItem(int index) const;

    TextColumn items_;
    int selectedIndex_ = -1;
    // Set while the list changes its items or shows its own index, so that
    // the selection model's signals raise no selection event.
    bool changingQuietly_ = false;
    bool painted_ = false;
    // What the rows held back add to the scroll bar's range.
    int heldRowsRange_ = 0;
    DeferredWork heldRows_{[this] { items_.makeAllRowsKnown(); }};
};
