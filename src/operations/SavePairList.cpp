#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/Window.h"

#include <QWidget>

void SavePairList(Window &window)
{
    bool everyRowWritten = false;
    try {
        // 1.
        window.dataFile.OpenDataFileForWriting();
        // 2.
        const int lastRow = window.values.lastRow;
        for (int i = 0; i <= lastRow; ++i) {
            const QString word1 = window.List1.itemAt(i);
            const QString word2 = window.List2.itemAt(i);
            if (word1.isEmpty() || word2.isEmpty())
                continue;
            window.dataFile.WriteRecord(word1.toStdU16String(), word2.toStdU16String(),
                                        window.List3.itemAt(i).toStdU16String());
        }
        everyRowWritten = true;
    } catch (const StepFailed &) {
        // The data file keeps what it held before the click.
    }
    // 3. Recovery point.
    const bool replaced = window.dataFile.CloseDataFile();
    if (everyRowWritten && replaced)
        window.Form1.setWindowModified(false);
}
