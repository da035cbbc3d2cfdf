// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractListModel>

#include <functional>
#include <string_view>

class ListBox;

// One list box's texts as Qt's view reads them: a text becomes a QString only
// when the view asks for it, and only as much of it as can show.
class TextColumn : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TextColumn(const ListBox &items);

    // The rows the view has been told of.
    int rowCount(const QModelIndex &parent = {}) const override;
    // What QAbstractListModel::index gives, without its virtual calls: a
    // search by the letters typed asks for every row's index.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // What assistive technologies are told of a row in place of its text;
    // unset, its text.
    void setAccessibleText(std::function<QString(int row)> text);

    // Tells the view of the rows the list box has gained, in one insertion.
    void rowsAppended();
    // The list box's rows from `first` on are about to go.
    void rowsRemoving(int first, int count);

private:
    const ListBox &items_;
    std::function<QString(int row)> accessibleText_;
    // The rows the view has been told of.
    int knownRows_ = 0;
};
