#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/SharedSteps.h"
#include "operations/Window.h"

#include <QPushButton>

void ReloadPairList(Window &window)
{
    // 1.
    window.Command4.setEnabled(false);
    // 2.
    try {
        ReadDataFile(window);
    } catch (const StepFailed &) {
        // The lists are rebuilt from what the load buffer already counts.
    }
    // 3. Recovery point.
    window.dataFile.CloseDataFile();
    // 4.
    try {
        const int removals = window.values.lastRow + 1;
        window.List1.removeFirst(removals);
        window.List2.removeFirst(removals);
        window.List3.removeFirst(removals);
    } catch (const StepFailed &) {
        // The lists held fewer rows than counted; they are refilled all the same.
    }
    // 5. Recovery point.
    FillListsFromBuffer(window);
    // 6.
    SetLastRowFromRecordCount(window);
    // 7.
    SelectFirstRow(window);
    window.Form1.setWindowModified(false);
    // 8.
    window.Command4.setEnabled(true);
}
