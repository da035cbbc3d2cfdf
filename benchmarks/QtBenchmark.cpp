// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "QtBenchmark.h"

#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps each benchmark's real time per iteration in milliseconds, and each of
// its counters as "function:counter".
class MillisecondsKeeper : public MedianReporter
{
public:
    // The pointer leads into the map, and nullptr means that no kept run had this name.
    const double *milliseconds(const char *name) const
    {
        const auto found = milliseconds_.find(name);
        return found == milliseconds_.end() ? nullptr : &found->second;
    }

protected:
    void keep(const Run &run) override
    {
        // The multiplier is the number of the run's units in a second: 2500 µs become 2500 * 1e3 /
        // 1e6 = 2.5 ms. The name leaves out the aggregate's suffix, so a median takes the place of
        // the repetitions stored before it.
        milliseconds_[run.run_name.str()] =
            run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // Counters are stored as they come, with no change of unit. The key has no arguments, so
        // runs of one function with different arguments share it and the last one stays.
        for (const auto &[counter, figure] : run.counters)
            milliseconds_[run.run_name.function_name + ':' + counter] = figure.value;
    }

private:
    std::map<std::string, double> milliseconds_;
};

void printGoals(const MillisecondsKeeper &figures, std::span<const Goal> goals)
{
    std::printf("\n");
    for (const Goal &goal : goals) {
        const double *measured = figures.milliseconds(goal.measured);
        const double *baseline = goal.baseline ? figures.milliseconds(goal.baseline) : nullptr;
        // A filter on the command line can leave out either side of a goal.
        if (!measured || (goal.baseline && !baseline)) {
            std::printf("goal %s: not measured in this run\n", goal.description);
            continue;
        }
        const double value = baseline ? *measured / *baseline : *measured;
        std::printf("goal %s: %.3f%s (at most %.2f%s) %s\n", goal.description, value, baseline ? "x" : " ms",
                    goal.most, baseline ? "x" : " ms", value <= goal.most ? "met" : "NOT MET");
    }
}

} // namespace

double median(std::vector<double> figures)
{
    if (figures.empty())
        return 0;
    std::sort(figures.begin(), figures.end());
    // For 1, 2, 3, 4 the middle is 2, and the result is the mean of figures[1] and figures[2],
    // 2.5.
    const std::size_t middle = figures.size() / 2;
    return figures.size() % 2 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}

int runQtBenchmarks(int argc, char **argv, std::span<const Goal> goals)
{
    // QApplication picks its platform while it is constructed, so the variable has to be set
    // before it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MillisecondsKeeper figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    // A missed goal shows in the printed text alone; the exit status stays 0.
    printGoals(figures, goals);
    return 0;
}
