#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "operations/PairListWindow.h"
#include "operations/SharedSteps.h"

void LoadPairList(PairListWindow &window)
{
    try {
        ReadDataFile(window);
    } catch (const StepFailed &) {
        // The file is missing or unreadable: the lists start from what the
        // load buffer already counts.
    }
    // Recovery point.
    window.dataFile.CloseDataFile();
    const int rowsShown = FillListsFromBuffer(window);
    SetLastRowFromRowCount(window, rowsShown);
    SelectFirstRow(window);
    MarkWhetherListsShowTheFile(window);
}
