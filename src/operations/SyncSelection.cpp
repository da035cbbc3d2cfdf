#include "operations/Operations.h"

#include "model/ListBox.h"
#include "operations/Window.h"

void SyncSelection(Window &window, ListBox &source)
{
    ListBox *first = &window.List2;
    ListBox *second = &window.List3;
    if (&source == &window.List2) {
        first = &window.List1;
    } else if (&source == &window.List3) {
        first = &window.List2;
        second = &window.List1;
    }

    // 1. and 2. Each setting may run the target's own SyncSelection before it
    // returns; the source is read again because that run may have moved it.
    first->setSelectedIndex(source.selectedIndex());
    // 3. and 4.
    second->setSelectedIndex(source.selectedIndex());
}
