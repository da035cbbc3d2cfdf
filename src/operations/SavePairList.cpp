#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <QWidget>

void SavePairList(PairListWindow &window)
{
    bool everyRowWritten = false;
    try {
        window.dataFile.OpenDataFileForWriting();
        // Every row with both words becomes a record, in order; the last row
        // is taken once, before the first.
        const int lastRow = window.values.lastRow;
        failingAsStep([&] {
            for (int i = 0; i <= lastRow; ++i) {
                const QString word1 = window.List1.textAt(i);
                const QString word2 = window.List2.textAt(i);
                if (word1.isEmpty() || word2.isEmpty())
                    continue;
                window.dataFile.WriteRecord({word1.toStdU16String(), word2.toStdU16String(),
                                             window.List3.textAt(i).toStdU16String()});
            }
        });
        everyRowWritten = true;
    } catch (const StepFailed &) {
        // A save stopped part-way must not put what it wrote so far in the
        // data file's place: the file keeps what it held before the click.
        window.dataFile.AbandonSave();
    }
    // Recovery point: the new file replaces the old one only if all of it was written.
    const bool replaced = window.dataFile.CloseDataFile();
    if (everyRowWritten && replaced)
        window.Form1.setWindowModified(false);
}
