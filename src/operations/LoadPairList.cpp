#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "operations/PairListWindow.h"
#include "operations/SharedSteps.h"

namespace {

// The steps after the read, however it ended.
void showWhatWasRead(PairListWindow &window)
{
    // Recovery point.
    window.dataFile.CloseDataFile();
    const int rowsShown = FillListsFromBuffer(window);
    SetLastRowFromRowCount(window, rowsShown);
    SelectFirstRow(window);
    MarkWhetherListsShowTheFile(window);
}

} // namespace

void LoadPairList(PairListWindow &window)
{
    try {
        ReadDataFile(window);
    } catch (const StepFailed &) {
        // The file is missing or unreadable: the lists start from what the
        // load buffer already counts.
    }
    showWhatWasRead(window);
}

bool LoadFirstRowsOfPairList(PairListWindow &window, int rowCount)
{
    bool restToRead = false;
    try {
        restToRead = ReadFirstRowsOfDataFile(window, rowCount);
    } catch (const StepFailed &) {
        // As in LoadPairList.
    }
    if (!restToRead) {
        showWhatWasRead(window);
        return false;
    }
    // The rows read so far, selected and titled as the whole list will be;
    // the file stays open for the rest.
    SetLastRowFromRowCount(window, FillListsWithFirstRows(window, rowCount));
    SelectFirstRow(window);
    window.Form1.setUnsavedChanges(false);
    return true;
}

void LoadRestOfPairList(PairListWindow &window, int firstRow)
{
    try {
        ReadRestOfDataFile(window, firstRow);
    } catch (const StepFailed &) {
        // As in LoadPairList.
    }
    // Recovery point.
    window.dataFile.CloseDataFile();
    SetLastRowFromRowCount(window, FillListsWithRestOfBuffer(window));
    SelectFirstRow(window);
    MarkWhetherListsShowTheFile(window);
}
