// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/SpokenWindow.h"

#include "ui/ListView.h"
#include "ui/QtText.h"
#include "window/SpokenTexts.h"

#include <QAccessible>
#include <QWidget>

// Gives the three lists one function for the spoken text of a row, and announces a list's current
// item as focused. That function holds a reference to the window, which must outlive its use.
void tellWholePairs(PairListWindow &window, ListView &list1, ListView &list2, ListView &list3)
{
    const auto pairAt = [&window](int row) { return toQString(spokenRow(window, row)); };
    for (ListView *list : {&list1, &list2, &list3})
        list->setAccessibleItemText(pairAt);
}

void tellFocusedItem(ListView &list)
{
    const QModelIndex current = list.currentIndex();
    // A deferred call may find the focus already moved on.
    if (!list.hasFocus() || !current.isValid())
        return;
    QAccessibleEvent focus(&list, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}
