// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "operations/PairListWindow.h"
#include "operations/SharedSteps.h"

void LoadPairList(PairListWindow &window)
{
    ReadPairList(window.dataFile, window.values);
    ShowPairListRead(window);
}

void ReadPairList(DataFile &dataFile, WindowValues &values)
{
    try {
        ReadDataFile(dataFile, values);
    } catch (const StepFailed &) {
        // The file is missing or unreadable: the lists start from what the
        // load buffer already counts.
    }
    // Recovery point.
    dataFile.CloseDataFile();
}

void ShowPairListRead(PairListWindow &window)
{
    const int rowsShown = FillListsFromBuffer(window);
    SetLastRowFromRowCount(window, rowsShown);
    SelectFirstRow(window);
    MarkWhetherListsShowTheFile(window);
}
