#pragma once

#include <QAbstractListModel>

#include <functional>
#include <string_view>

class ListBox;

// One list box's texts as Qt's view reads them: a text becomes a QString only
// when the view asks for it, and only as much of it as can show.
//
// The view may be told of only the first rows for a while: a list that is
// about to be painted for the first time needs to lay out no more than the
// rows that can show in it. The list box holds every text meanwhile.
class TextColumn : public QAbstractListModel
{
    Q_OBJECT

public:
    // The most of a text that the view gets to show; more would cost time in
    // layout and drawing, however long the text.
    static constexpr std::size_t kMostCharactersShown = 256;

    explicit TextColumn(const ListBox &items);

    // The rows the view has been told of.
    int rowCount(const QModelIndex &parent = {}) const override;
    // What QAbstractListModel::index gives, without its virtual calls: the
    // view's layout asks for every row's index, twice, on each fill.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // What assistive technologies are told of a row in place of its text;
    // unset, its text.
    void setAccessibleText(std::function<QString(int row)> text);

    // Tells the view of the list box's rows as far as the first `mostKnownRows`.
    void tellViewOfRows(int mostKnownRows);
    bool holdsRowsBack() const;
    // Tells the view of every row held back, in one insertion.
    void makeAllRowsKnown();
    // The list box's rows from `first` on are about to go; every row is made
    // known first.
    void rowsRemoving(int first, int count);

private:
    const ListBox &items_;
    std::function<QString(int row)> accessibleText_;
    int knownRows_ = 0;
};
