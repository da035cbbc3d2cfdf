#include "ui/SpokenWindow.h"

#include "model/ListBox.h"
#include "operations/PairListWindow.h"
#include "ui/ListView.h"
#include "ui/QtText.h"
#include "window/ShownText.h"

#include <QAccessible>
#include <QWidget>

namespace {

QString shownAsQString(const ListBox &list, int row)
{
    return toQString(shownText(list, row));
}

QString wordsAt(const PairListWindow &window, int row)
{
    return row < 0 ? QString() : spokenWords(shownAsQString(window.List1, row), shownAsQString(window.List2, row));
}

} // namespace

ShownState shownState(const PairListWindow &window, bool unsavedChanges)
{
    const int rows = window.List1.count();
    return {rows, wordsAt(window, window.List1.selectedIndex()), wordsAt(window, rows - 1),
            !window.Text1.text().empty() && !window.Text2.text().empty(), unsavedChanges};
}

void tellWholePairs(PairListWindow &window, ListView &list1, ListView &list2, ListView &list3)
{
    const auto pairAt = [&window](int row) {
        return spokenPair(shownAsQString(window.List1, row), shownAsQString(window.List2, row), shownAsQString(window.List3, row));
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
