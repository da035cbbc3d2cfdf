// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/ListBox.h"
#include "ui/FixedRowListView.h"
#include "ui/TextColumn.h"

#include <functional>

// A list box as Qt's list view shows it: its items in one column, its selected
// index as the selected row, and what the user selects told back to it. Only
// while the list has the focus does it hold a current item, which assistive
// technologies report as focused.
class ListView : public FixedRowListView, private ListBoxView
{
    Q_OBJECT

public:
    ListView(ListBox &items, QWidget *parent = nullptr);
    ~ListView() override;

    ListBox &items() { return items_; }

    // What assistive technologies are told of an item in place of its text.
    void setAccessibleItemText(std::function<QString(int index)> text);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void itemsAppended(int first, int count) override;
    void itemsRemoving(int first, int count) override;
    void selectedIndexShown(int index) override;

    void followSelectionModel();
    void selectRow(int index);

    ListBox &items_;
    TextColumn column_;
    // Set while the view shows the list box's own changes, so that the
    // selection model's signals are not taken for the user's.
    bool changingQuietly_ = false;
};
