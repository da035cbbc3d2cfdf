#include "operations/Operations.h"

#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/SharedSteps.h"
#include "operations/Window.h"

#include <QWidget>

void DeleteSelectedPair(Window &window)
{
    try {
        // 1. to 3. Removing raises no selection event, so each list still
        // holds its own selected index when its turn comes.
        window.List1.removeAt(window.List1.selectedIndex());
        window.List2.removeAt(window.List2.selectedIndex());
        window.List3.removeAt(window.List3.selectedIndex());
        // 4.
        --window.values.lastRow;
        window.Form1.setWindowModified(true);
        // 5.
        SelectFirstRow(window);
    } catch (const StepFailed &) {
        // Nothing was selected: nothing is removed.
    }
}
