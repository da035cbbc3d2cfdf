#pragma once

#include "model/TextColumn.h"

#include <QListView>

#include <span>
#include <string_view>

// One column of the pair list: an unsorted list of texts with one selected
// index, -1 for none. Setting a different index raises selectionEvent before
// the setting returns, as a selection by mouse or keyboard does; setting the
// index it already holds, and adding or removing items, raise nothing.
class ListBox : public QListView
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    void append(const QString &item);
    // Many items at once: a whole file's rows in one model change.
    void appendAll(std::span<const std::u16string_view> items);
    // Fails with StepFailed for an index outside the list, -1 included.
    void removeAt(int index);
    // The end state of removing item 0 count times, in one model change.
    // Fails with StepFailed, removing nothing, when the list holds fewer items.
    void removeFirstRows(int count);
    // Fails with StepFailed for an index outside the list.
    QString textAt(int index) const;
    // The same text without a copy, valid until the list changes.
    std::u16string_view textViewAt(int index) const;
    int count() const;

    int selectedIndex() const;
    // Fails with StepFailed unless the index is -1 or that of an item.
    void setSelectedIndex(int index);

signals:
    void selectionEvent();

private:
    void followSelectionModel();
    void showSelectedIndex();
    void requireItem(int index) const;

    TextColumn items_;
    int selectedIndex_ = -1;
    // Set while the list changes its items or shows its own index, so that
    // the selection model's signals raise no selection event.
    bool changingQuietly_ = false;
};
