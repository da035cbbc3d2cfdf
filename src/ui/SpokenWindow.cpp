/*
 * Reads the window's lists and text boxes into the values that the spoken texts are made from, and
 * passes the results on to Qt's accessibility. Words are cut to the length that the lists show, so
 * speech tells no more than the screen can.
 */
#include "ui/SpokenWindow.h"

#include "model/ListBox.h"
#include "operations/PairListWindow.h"
#include "ui/ListView.h"
#include "ui/QtText.h"

#include <QAccessible>
#include <QWidget>

namespace {

// As much of the text as the list shows; nothing for a row the list lacks.
QString shownText(const ListBox &list, int row)
{
    if (row < 0 || row >= list.count())
        return {};
    return toQString(list.textAt(row).substr(0, TextColumn::kMostCharactersShown));
}

QString wordsAt(const PairListWindow &window, int row)
{
    // No selection (-1) and the last row of an empty list (0 - 1) both give an empty string here;
    // without this test they would be said as "vacía, vacía".
    return row < 0 ? QString() : spokenWords(shownText(window.List1, row), shownText(window.List2, row));
}

} // namespace

ShownState shownState(const PairListWindow &window, bool unsavedChanges)
{
    const int rows = window.List1.count();
    // The values follow the order of ShownState's fields. The last field, markedSaved, is left
    // false for the caller to set.
    return {rows, wordsAt(window, window.List1.selectedIndex()), wordsAt(window, rows - 1),
            !window.Text1.text().empty() && !window.Text2.text().empty(), unsavedChanges};
}

void tellWholePairs(PairListWindow &window, ListView &list1, ListView &list2, ListView &list3)
{
    // Each list keeps its own copy of this function, which reads the texts anew at every request.
    // It refers to the window, which must therefore outlive its use.
    const auto pairAt = [&window](int row) {
        return spokenPair(shownText(window.List1, row), shownText(window.List2, row), shownText(window.List3, row));
    };
    for (ListView *list : {&list1, &list2, &list3})
        list->setAccessibleItemText(pairAt);
}

void tellFocusedItem(ListView &list)
{
    const QModelIndex current = list.currentIndex();
    if (!list.hasFocus() || !current.isValid())
        return;
    QAccessibleEvent focus(&list, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}
