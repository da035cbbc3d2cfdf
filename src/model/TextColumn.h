#pragma once

#include <QAbstractListModel>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The texts of one list box, all in one buffer: tens of thousands of rows
// fill and empty with a few allocations, and a text becomes a QString only
// when the view asks for it.
class TextColumn : public QAbstractListModel
{
    Q_OBJECT

public:
    // The most of a text that the view gets to show; more would cost time in
    // layout and drawing, however long the text.
    static constexpr std::size_t MostCharactersShown = 256;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    // What QAbstractListModel::index gives, without its virtual calls: the
    // view's layout asks for every row's index, twice, on each fill.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The whole text, however much of it shows.
    std::u16string_view view(int row) const;
    // Room for appending the texts, so that append allocates nothing more.
    void reserve(std::span<const std::u16string_view> texts);
    void append(std::span<const std::u16string_view> texts);
    void remove(int first, int count);

    // What assistive technologies are told of a row in place of its text;
    // unset, its text.
    void setAccessibleText(std::function<QString(int row)> text);

private:
    std::size_t start(int row) const;

    std::u16string characters_;
    // Where each row's text ends in characters_.
    std::vector<std::size_t> ends_;
    std::function<QString(int row)> accessibleText_;
};
