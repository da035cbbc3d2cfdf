// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <unistd.h>

// Shows the runs as usual and hands on each run a goal is held to: every
// iteration run, or with repetitions their median.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    // Coloured on a terminal only, so that saved output stays plain text.
    MedianReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
                keep(run);
        }
        ConsoleReporter::ReportRuns(runs);
    }

protected:
    virtual void keep(const Run &run) = 0;
};
