#include "ui/SpokenWindow.h"

#include "model/ListBox.h"
#include "operations/PairListWindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

namespace {

// As much of the text as the list shows; nothing for a row the list lacks.
QString shownText(const ListBox &list, int row)
{
    if (row < 0 || row >= list.count())
        return {};
    const std::u16string_view text = list.textAt(row).substr(0, TextColumn::MostCharactersShown);
    return QString(reinterpret_cast<const QChar *>(text.data()), static_cast<qsizetype>(text.size()));
}

QString wordsAt(const PairListWindow &window, int row)
{
    return row < 0 ? QString() : spokenWords(shownText(window.List1, row), shownText(window.List2, row));
}

} // namespace

ShownState shownState(const PairListWindow &window)
{
    const int rows = window.List1.count();
    return {rows, wordsAt(window, window.List1.selectedIndex()), wordsAt(window, rows - 1),
            !window.Text1.text().isEmpty() && !window.Text2.text().isEmpty(), window.Form1.isWindowModified()};
}

void tellWholePairs(PairListWindow &window)
{
    const auto pairAt = [&window](int row) {
        return spokenPair(shownText(window.List1, row), shownText(window.List2, row), shownText(window.List3, row));
    };
    for (ListBox *list : {&window.List1, &window.List2, &window.List3})
        list->setAccessibleItemText(pairAt);
}

void tellFocusedItem(ListBox &list)
{
    const QModelIndex current = list.currentIndex();
    if (!list.hasFocus() || !current.isValid())
        return;
    QAccessibleEvent focus(&list, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}
