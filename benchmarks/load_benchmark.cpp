// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FormSetup.h"
#include "QtBenchmark.h"

#include "model/ListBox.h"
#include "model/PairListSize.h"
#include "operations/Operations.h"
#include "operations/PairListWindow.h"
#include "ui/Form1.h"

#include <benchmark/benchmark.h>

#include <QPixmapCache>
#include <QPushButton>

#include <array>
#include <vector>

// Every figure is wall-clock time around the work alone: building, filling and
// destroying the window around it stay out of the figures unless named.
// The windows are not shown: the load is run as the first show runs it, and
// the startup benchmark covers showing.

namespace {

constexpr int kFullList = kMostRows;
constexpr int kMiddleRow = kFullList / 2;

void click(Form1 &form, const char *button)
{
    form.findChild<QPushButton *>(button)->click();
}

// Construction and destruction. A started program has decoded no picture yet,
// so the pictures are decoded anew each time.
void emptyWindow(benchmark::State &state)
{
    warmUpToolkit();
    const ExecutableFolder folder;
    for (auto _ : state) {
        QPixmapCache::clear();
        state.SetIterationTime(secondsTaken([&] { Form1 form(ProgramFolder::at(folder.path())); }));
    }
}
BENCHMARK(emptyWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first load into a new window, as at the start of the program.
void loadPairList(benchmark::State &state)
{
    warmUpToolkit();
    const int records = static_cast<int>(state.range(0));
    const ExecutableFolder folder(pairRecords(records));
    for (auto _ : state) {
        Form1 form(ProgramFolder::at(folder.path()));
        state.SetIterationTime(secondsTaken([&] { LoadPairList(form.pairListWindow()); }));
        if (form.pairListWindow().List1.count() != records)
            state.SkipWithError("the lists did not get every record");
    }
}
BENCHMARK(loadPairList)
    ->Arg(0)
    ->Arg(5001)
    ->Arg(kFullList)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The lists hold the whole unchanged file already, as after its first load.
void reloadPairList(benchmark::State &state)
{
    warmUpToolkit();
    const ExecutableFolder folder(pairRecords(kFullList));
    Form1 form(ProgramFolder::at(folder.path()));
    LoadPairList(form.pairListWindow());
    for (auto _ : state) {
        state.SetIterationTime(secondsTaken([&] { click(form, "Command4"); }));
        if (form.pairListWindow().List1.count() != kFullList)
            state.SkipWithError("the reload did not leave every record in the lists");
    }
}
BENCHMARK(reloadPairList)->Unit(benchmark::kMillisecond)->UseManualTime();

// The first load and a reload of a full file side by side: each iteration
// loads a new window, then reloads it, so that the machine's load falls on
// both alike. The counters are the medians, "first_load_ms" and "reload_ms".
void firstLoadAndReload(benchmark::State &state)
{
    warmUpToolkit();
    const ExecutableFolder folder(pairRecords(kFullList));
    std::vector<double> firstLoads;
    std::vector<double> reloads;
    for (auto _ : state) {
        Form1 form(ProgramFolder::at(folder.path()));
        firstLoads.push_back(secondsTaken([&] { LoadPairList(form.pairListWindow()); }) * 1e3);
        reloads.push_back(secondsTaken([&] { click(form, "Command4"); }) * 1e3);
        state.SetIterationTime((firstLoads.back() + reloads.back()) / 1e3);
        if (form.pairListWindow().List1.count() != kFullList)
            state.SkipWithError("the reload did not leave every record in the lists");
    }
    state.counters["first_load_ms"] = median(firstLoads);
    state.counters["reload_ms"] = median(reloads);
}
BENCHMARK(firstLoadAndReload)->Iterations(51)->Unit(benchmark::kMillisecond)->UseManualTime();

// From the button's release to the renamed file, making the new file durable
// before it replaces the old one included.
void savePairList(benchmark::State &state)
{
    warmUpToolkit();
    const ExecutableFolder folder(pairRecords(kFullList));
    Form1 form(ProgramFolder::at(folder.path()));
    LoadPairList(form.pairListWindow());
    for (auto _ : state)
        state.SetIterationTime(secondsTaken([&] { click(form, "Command3"); }));
    if (folder.dataFile() != pairRecords(kFullList))
        state.SkipWithError("the saved file differs from the loaded one");
}
BENCHMARK(savePairList)->Unit(benchmark::kMillisecond)->UseManualTime();

// The middle row of a full list; a reload refills the list between deletions.
void deleteSelectedPair(benchmark::State &state)
{
    warmUpToolkit();
    const ExecutableFolder folder(pairRecords(kFullList));
    Form1 form(ProgramFolder::at(folder.path()));
    LoadPairList(form.pairListWindow());
    PairListWindow &window = form.pairListWindow();
    for (auto _ : state) {
        window.List1.setSelectedIndex(kMiddleRow);
        state.SetIterationTime(secondsTaken([&] { click(form, "Command2"); }));
        if (window.List1.count() != kFullList - 1 || window.List3.selectedIndex() != 0)
            state.SkipWithError("the selected row was not deleted");
        click(form, "Command4");
    }
}
BENCHMARK(deleteSelectedPair)->Iterations(200)->Unit(benchmark::kMillisecond)->UseManualTime();

constexpr std::array kGoals{
    Goal{"first load of 32,768 rows / empty window", "loadPairList/32768/iterations:100/manual_time", "emptyWindow/manual_time", 1.0},
    Goal{"reload / first load, 32,768 rows, side by side", "firstLoadAndReload:reload_ms", "firstLoadAndReload:first_load_ms", 1.0},
    Goal{"save of 32,768 rows", "savePairList/manual_time", nullptr, 20.0},
};

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, kGoals);
}
