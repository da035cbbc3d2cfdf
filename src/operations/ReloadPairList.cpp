// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"
#include "operations/SharedSteps.h"

namespace {

// Enables the button again however the run that disabled it ends.
class EnabledAgainAtTheEnd
{
public:
    explicit EnabledAgainAtTheEnd(Button &button)
        : button_(button)
    {
    }
    ~EnabledAgainAtTheEnd() { button_.setEnabled(true); }
    EnabledAgainAtTheEnd(const EnabledAgainAtTheEnd &) = delete;
    EnabledAgainAtTheEnd &operator=(const EnabledAgainAtTheEnd &) = delete;

private:
    Button &button_;
};

} // namespace

void ReloadPairList(PairListWindow &window)
{
    // The button stays disabled while the reload runs.
    window.Command4.setEnabled(false);
    const EnabledAgainAtTheEnd enableAgain(window.Command4);
    try {
        ReadDataFile(window.dataFile, window.values);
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
