// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "OddFiles.h"
#include "QtBenchmark.h"

#include "app/InstanceFolder.h"
#include "app/InstanceName.h"
#include "app/RunningInstance.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// What a start pays to learn that no instance holds its list, and to listen in
// its place: the folder's check, the name, the lock, the question and the
// server, from nothing to listening. The runtime folder is a tmpfs where the
// system gives one (/run/user/UID), else a folder in the temporary folder on disk.

namespace {

// What a killed instance leaves at the name: a socket nobody listens on.
void leaveStaleSocket(const QString &path)
{
    if (!makeFileOfKind(std::filesystem::file_type::socket, QFile::encodeName(path).toStdString()))
        std::abort();
}

void startWithNoOtherInstance(benchmark::State &state)
{
    const bool stale = state.range(0) != 0;
    const QTemporaryDir runtime(state.range(1) != 0 ? "/dev/shm/pares-XXXXXX" : QDir::tempPath() + "/pares-XXXXXX");
    if (!runtime.isValid()) {
        state.SkipWithError("no folder for the sockets");
        return;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    int folder = 0;
    for (auto _ : state) {
        // A folder of its own each time, so that no start meets an earlier one.
        const QString executableDirectory = runtime.filePath(QString::number(++folder));
        if (!QDir().mkdir(executableDirectory))
            std::abort();
        const ProgramFolder programFolder = ProgramFolder::at(executableDirectory.toStdString());
        if (stale)
            leaveStaleSocket(runtime.filePath(instanceName(programFolder)));
        state.SetIterationTime(secondsTaken([&] {
            const std::optional<InstanceFolder> instanceFolder = InstanceFolder::open();
            RunningInstance instance(instanceFolder->pathOf(instanceName(programFolder)));
            benchmark::DoNotOptimize(instance.otherShown());
        }));
    }
}
BENCHMARK(startWithNoOtherInstance)
    ->ArgNames({"stale", "tmpfs"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

constexpr std::array kGoals{
    Goal{"the check of a start with no other instance, runtime folder on tmpfs", "startWithNoOtherInstance/stale:0/tmpfs:1/manual_time", nullptr, 1.0},
};

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, kGoals);
}
