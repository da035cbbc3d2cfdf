// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <string_view>

void SavePairList(PairListWindow &window)
{
    try {
        window.dataFile.OpenDataFileForWriting();
        // Every row with both words becomes a record, in order; the last row
        // is taken once, before the first. One record is filled again and
        // again, so that a save allocates nothing per row.
        const int lastRow = window.values.lastRow;
        failingAsStep([&] {
            Record record;
            for (int i = 0; i <= lastRow; ++i) {
                const std::u16string_view word1 = window.List1.textAt(i);
                const std::u16string_view word2 = window.List2.textAt(i);
                if (word1.empty() || word2.empty())
                    continue;
                record.word1.assign(word1);
                record.word2.assign(word2);
                record.type.assign(window.List3.textAt(i));
                window.dataFile.WriteRecord(record);
            }
        });
        // Only with every row written does the new file take the old one's place.
        window.dataFile.CommitSave();
        window.Form1.setUnsavedChanges(false);
    } catch (const StepFailed &) {
        // The data file keeps what it held before the click, and the window
        // its unsaved changes.
    }
    // Recovery point: a save not committed is discarded.
    window.dataFile.CloseDataFile();
}
