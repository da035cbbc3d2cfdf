#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "operations/SharedSteps.h"
#include "operations/Window.h"

#include <QWidget>

void LoadPairList(Window &window)
{
    // 1.
    try {
        ReadDataFile(window);
    } catch (const StepFailed &) {
        // The file is missing or unreadable: the lists start from what the
        // load buffer already counts.
    }
    // 2. Recovery point.
    window.dataFile.CloseDataFile();
    // 3.
    FillListsFromBuffer(window);
    // 4.
    SetLastRowFromRecordCount(window);
    // 5.
    SelectFirstRow(window);
    window.Form1.setWindowModified(false);
}
