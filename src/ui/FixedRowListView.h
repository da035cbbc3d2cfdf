// SPDX-FileCopyrightText: 2027 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QListView>
#include <QPersistentModelIndex>

// Qt's list view in its list mode, for rows of one height: the height of
// the last row, as Qt's uniform item sizes measure it. Qt's own layout visits
// every row before a list can show or scroll, after every insertion and
// removal, which a list of tens of thousands of rows pays at each; here where
// a row stands is a multiplication. It shows, scrolls (a row at a time),
// moves the current row and selects as Qt's list view does, with rows as wide
// as the view, no horizontal scrolling, no alternating colours and no hidden
// rows.
class FixedRowListView : public QListView
{
public:
    explicit FixedRowListView(QWidget *parent = nullptr);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;

protected:
    void changeEvent(QEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles = {}) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    int rowCount() const;
    // 0 while the list has no rows.
    int rowHeight() const;
    // The rows that show whole in the viewport, at least one.
    int rowsShownWhole() const;
    // The row at a height in the viewport, -1 for none.
    int rowAt(int y) const;
    QModelIndex indexOfRow(int row) const;
    void tellAssistiveTechnologies(QAccessible::Event event, const QModelIndex &index);

    // Measured when first asked for after the last row or the font changes;
    // -1 until then.
    mutable int rowHeight_ = -1;
    mutable QPersistentModelIndex measuredRow_;
    QPersistentModelIndex hovered_;
};
