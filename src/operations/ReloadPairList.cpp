#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"
#include "operations/SharedSteps.h"

#include <QPushButton>
#include <QScopeGuard>

void ReloadPairList(PairListWindow &window)
{
    // The button stays disabled while the reload runs, and comes back
    // whatever ends the run.
    window.Command4.setEnabled(false);
    const QScopeGuard enableAgain([&window] { window.Command4.setEnabled(true); });
    try {
        ReadDataFile(window);
    } catch (const StepFailed &) {
        // The lists are rebuilt from what the load buffer already counts.
    }
    // Recovery point.
    window.dataFile.CloseDataFile();
    // Empty the lists of the rows they held before the read.
    EmptyLists(window);
    // Recovery point of the emptying: refill from the buffer.
    const int rowsShown = FillListsFromBuffer(window);
    SetLastRowFromRowCount(window, rowsShown);
    SelectFirstRow(window);
    MarkWhetherListsShowTheFile(window);
}
