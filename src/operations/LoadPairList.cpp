// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "operations/PairListWindow.h"
#include "operations/SharedSteps.h"

#include <utility>

void LoadPairList(PairListWindow &window)
{
    ShowPairListRead(window, ReadPairList(window.dataFile, window.values));
}

PairListRead ReadPairList(DataFile &dataFile, WindowValues &values)
{
    try {
        ReadDataFile(dataFile, values);
    } catch (const StepFailed &) {
        // The file is missing or unreadable: the lists start from what the
        // load buffer already counts.
    }
    // Recovery point.
    dataFile.CloseDataFile();
    return {ColumnsFromBuffer(values)};
}

void ShowPairListRead(PairListWindow &window, PairListRead &&read)
{
    const int rowsShown = FillLists(window, std::move(read.columns));
    SetLastRowFromRowCount(window, rowsShown);
    SelectFirstRow(window);
    MarkWhetherListsShowTheFile(window);
}
