// SPDX-FileCopyrightText: 2027 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/FixedRowListView.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStylePainter>

#include <algorithm>

// Places, paints and finds rows of one height by arithmetic alone: the vertical scroll bar's value
// is the number of the top row, and a row stands at its number times rowHeight(), less
// verticalOffset(). Painting, hit-testing, scrolling and selecting share that sum through rowAt()
// and visualRect(), so they agree on where a row is. updateGeometries() derives the scroll bar's
// range from the same height, which is measured once and kept until something that could alter it
// happens.
FixedRowListView::FixedRowListView(QWidget *parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerItem);
}

int FixedRowListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex FixedRowListView::indexOfRow(int row) const
{
    // Any row out of range gives an invalid index, so callers may pass -1, or rowCount() - 1 of an
    // empty list, unchecked.
    return row >= 0 && row < rowCount() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

int FixedRowListView::rowHeight() const
{
    // Qt's list view measures its last row, as the one likely the largest.
    const QModelIndex last = indexOfRow(rowCount() - 1);
    // The persistent index moves with its row, so inserting rows above the last one keeps the
    // height, while appending a row or removing the last one makes the two differ and measures
    // again.
    if (rowHeight_ < 0 || measuredRow_ != last) {
        // An invalid index has a size hint of height -1, which here would mean "not measured"; an
        // empty list therefore stores 0.
        rowHeight_ = std::max(sizeHintForIndex(last).height(), 0);
        measuredRow_ = last;
    }
    return rowHeight_;
}

int FixedRowListView::rowsShownWhole() const
{
    const int height = rowHeight();
    // A viewport 100 pixels high with rows of 18 shows 5 whole. The lower bound of 1 keeps page
    // steps and the scroll range usable when not even one row fits.
    return height > 0 ? std::max(viewport()->height() / height, 1) : 1;
}

int FixedRowListView::rowAt(int y) const
{
    const int height = rowHeight();
    const int contentsY = y + verticalOffset();
    // With rows of 18 pixels and row 3 at the top, the offset is 54, so y = 20 is 74 in the
    // contents, row 4. Negative heights are turned away before the division, which rounds towards
    // zero and would name row 0 for them.
    if (height == 0 || contentsY < 0)
        return -1;
    const int row = contentsY / height;
    return row < rowCount() ? row : -1;
}

QRect FixedRowListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    const int height = rowHeight();
    // Not clipped to the viewport: a row scrolled off the top has a negative y, which scrollTo()
    // and setSelection() count on.
    return {0, index.row() * height - verticalOffset(), viewport()->width(), height};
}

QModelIndex FixedRowListView::indexAt(const QPoint &point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    return indexOfRow(rowAt(point.y()));
}

int FixedRowListView::horizontalOffset() const
{
    return 0;
}

int FixedRowListView::verticalOffset() const
{
    return verticalScrollBar()->value() * rowHeight();
}

void FixedRowListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    if (hint == EnsureVisible && rect.top() < area.top())
        hint = PositionAtTop;
    else if (hint == EnsureVisible && rect.bottom() > area.bottom())
        hint = PositionAtBottom;
    // The scroll bar's value is the row at the top.
    const int row = index.row();
    // Capped at row + 1 so that the values below cannot go negative. With 5 rows shown, row 9 at
    // the bottom puts row 5 at the top; row 2 counts 3 shown and puts row 0 there.
    const int shown = std::min(rowsShownWhole(), row + 1);
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - shown + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - shown / 2);
        break;
    case EnsureVisible:
        break;
    }
}

void FixedRowListView::doItemsLayout()
{
    // QListView's own lays out every row.
    QAbstractItemView::doItemsLayout(); // NOLINT(bugprone-parent-virtual-call)
}

void FixedRowListView::changeEvent(QEvent *event)
{
    // Neither event changes which row is last, so the check in rowHeight() would not notice. The
    // height is dropped before the base class handles the event, since that may already ask for
    // it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        rowHeight_ = -1;
    QListView::changeEvent(event);
}

void FixedRowListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    rowHeight_ = -1;
    QListView::dataChanged(topLeft, bottomRight, roles);
}

void FixedRowListView::updateGeometries()
{
    const int rows = rowCount();
    const int height = rowHeight();
    QScrollBar &bar = *verticalScrollBar();
    // Multiplied in 64 bits, as many rows times their height can pass the largest int.
    if (geometry().isEmpty() || rows == 0 || height == 0 || rows * qint64(height) <= viewport()->height()) {
        bar.setRange(0, 0);
    } else {
        const int shown = rowsShownWhole();
        bar.setSingleStep(1);
        bar.setPageStep(shown);
        // The last value still fills the view: 20 rows with 5 shown give 0 to 15, and 15 shows
        // rows 15 to 19.
        bar.setRange(0, rows - shown);
    }
    horizontalScrollBar()->setRange(0, 0);
    // QListView's own counts the scroll bar's steps row by row.
    QAbstractItemView::updateGeometries(); // NOLINT(bugprone-parent-virtual-call)
    // The scroll bar shows or hides now, not one turn of the event loop
    // later, so that no frame shows it out of step with the rows.
    QEvent layOutTheScrollBars(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layOutTheScrollBars);
}

// Going from top row 3 to top row 5 brings dy = -2, which with rows of 18 pixels becomes -36.
void FixedRowListView::scrollContentsBy(int, int dy)
{
    // The scroll bar counts rows; the viewport moves by pixels. QListView's
    // own reads the rows' places from its layout.
    QAbstractItemView::scrollContentsBy(0, dy * rowHeight()); // NOLINT(bugprone-parent-virtual-call)
}

QModelIndex FixedRowListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    const QModelIndex current = currentIndex();
    // Without a current row any movement starts at the first one; in an empty list that is an
    // invalid index.
    if (!current.isValid())
        return indexOfRow(0);
    const int row = current.row();
    // As far as a page reaches in Qt's list: the row that ends within a
    // viewport's height of the current row's start.
    const int page = rowHeight() >= viewport()->height() ? 1 : std::max(rowsShownWhole() - 1, 1);
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        return indexOfRow(std::max(row - 1, 0));
    case MoveDown:
    case MoveNext:
        return indexOfRow(std::min(row + 1, rows - 1));
    case MovePageUp:
        return indexOfRow(std::max(row - page, 0));
    case MovePageDown:
        return indexOfRow(std::min(row + page, rows - 1));
    case MoveHome:
        return indexOfRow(0);
    case MoveEnd:
        return indexOfRow(rows - 1);
    case MoveLeft:
    case MoveRight:
        break;
    }
    return current;
}

void FixedRowListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    const QRect shown = rect.normalized();
    if (shown.right() >= 0) {
        const int first = rowAt(shown.top());
        const int last = rowAt(shown.bottom());
        // Heights outside the viewport are fine: with row 3 at the top and rows of 18 pixels, y =
        // -18 is row 2, so a range can reach rows scrolled out of sight. If either end meets no
        // row, the selection stays empty.
        if (first != -1 && last != -1)
            selection.select(indexOfRow(first), indexOfRow(last));
    }
    // An empty selection is passed on too, so that a command which clears still clears.
    selectionModel()->select(selection, command);
}

QRegion FixedRowListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // One rectangle spans the whole range, from the top of its first row to the bottom of its
        // last, so a selection of every row costs no more than one of two.
        const QRect rows(visualRect(indexOfRow(range.top())).topLeft(), visualRect(indexOfRow(range.bottom())).bottomRight());
        if (area.intersects(rows))
            region += rows;
    }
    return region;
}

bool FixedRowListView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Noted before the base class sees the event, so that a repaint it causes finds the new
        // row in paintEvent().
        hovered_ = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        hovered_ = QModelIndex();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void FixedRowListView::paintEvent(QPaintEvent *event)
{
    const int height = rowHeight();
    // Covers the empty list and guards the divisions below.
    if (height == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QRect area = event->rect().translated(0, verticalOffset());
    const int first = std::max(area.top() / height, 0);
    const int last = std::min(area.bottom() / height, rowCount() - 1);
    QStylePainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        option.rect = visualRect(index);
        // One option serves all the rows, so each starts from the view's own state and inherits no
        // selection or focus from the row before.
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        // In a disabled view no row may look enabled, whatever its flags, so the model is asked
        // only when the view is enabled.
        if (state.testFlag(QStyle::State_Enabled)) {
            const bool enabled = model()->flags(index).testFlag(Qt::ItemIsEnabled);
            option.state.setFlag(QStyle::State_Enabled, enabled);
            option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hovered_);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void FixedRowListView::tellAssistiveTechnologies(QAccessible::Event event, const QModelIndex &index)
{
    if (!QAccessible::isActive() || !index.isValid())
        return;
    QAccessibleEvent told(this, event);
    told.setChild(index.row());
    QAccessible::updateAccessibility(&told);
}

void FixedRowListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QListView's own would name the row by its layout, which this view has not.
    QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
    tellAssistiveTechnologies(QAccessible::Focus, current);
}

void FixedRowListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // As for the current row, QListView's own would name the rows by its layout.
    tellAssistiveTechnologies(QAccessible::SelectionAdd, selected.indexes().value(0));
    // value(0) of an empty list is an invalid index, which tellAssistiveTechnologies() passes
    // over; of several rows only the first is announced.
    tellAssistiveTechnologies(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected); // NOLINT(bugprone-parent-virtual-call)
}
