#pragma once

#include <QAbstractListModel>

#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The texts of one list box, all in one buffer: tens of thousands of rows
// fill and empty with a few allocations, and a text becomes a QString only
// when the view asks for it.
//
// The view may be told of only the first rows for a while: a list that is
// about to be painted for the first time needs to lay out no more than the
// rows that can show in it. The column keeps every text meanwhile.
class TextColumn : public QAbstractListModel
{
    Q_OBJECT

public:
    // The most of a text that the view gets to show; more would cost time in
    // layout and drawing, however long the text.
    static constexpr std::size_t MostCharactersShown = 256;

    using QAbstractListModel::QAbstractListModel;

    // The rows the view has been told of.
    int rowCount(const QModelIndex &parent = {}) const override;
    // What QAbstractListModel::index gives, without its virtual calls: the
    // view's layout asks for every row's index, twice, on each fill.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Every row, whether the view has been told of it or not.
    int count() const;
    // The whole text, however much of it shows.
    std::u16string_view view(int row) const;
    // Room for appending the texts, so that append allocates nothing more.
    void reserve(std::span<const std::u16string_view> texts);
    // The view is told of the rows as far as the first `mostKnownRows`; the
    // rest are held back until makeAllRowsKnown or an append without a limit.
    void append(std::span<const std::u16string_view> texts, int mostKnownRows = std::numeric_limits<int>::max());
    // Every row is made known first.
    void remove(int first, int count);

    // What assistive technologies are told of a row in place of its text;
    // unset, its text.
    void setAccessibleText(std::function<QString(int row)> text);

    bool holdsRowsBack() const;
    // Tells the view of every row held back, in one insertion.
    void makeAllRowsKnown();

private:
    std::size_t start(int row) const;
    void tellViewOfRows(int mostKnownRows);

    std::u16string characters_;
    // Where each row's text ends in characters_.
    std::vector<std::size_t> ends_;
    std::function<QString(int row)> accessibleText_;
    int knownRows_ = 0;
};
