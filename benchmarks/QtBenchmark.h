// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <span>
#include <vector>

// A goal the figures of one run are held to: the real time per iteration of
// one benchmark, or one of its counters ("function:counter"), either against
// another such figure (a ratio) or, with no baseline, in milliseconds.
struct Goal
{
    const char *description;
    const char *measured;
    const char *baseline; // nullptr: `most` is in milliseconds
    double most;
};

// Runs the benchmarks named on the command line inside a QApplication on the
// offscreen platform, unless another platform is asked for, then prints each
// goal against the figures just measured.
int runQtBenchmarks(int argc, char **argv, std::span<const Goal> goals);

// The wall-clock seconds that one call of `work` takes, for manual timing.
template<typename Work>
double secondsTaken(Work &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle of figures measured side by side, for counters.
double median(std::vector<double> figures);
