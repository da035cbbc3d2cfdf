#include "FormSetup.h"
#include "QtBenchmark.h"

#include "ui/Form1.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPixmapCache>
#include <QProcess>
#include <QWidget>

#include <array>
#include <memory>

// The start of the program once the QApplication exists: the window built,
// loaded, shown and painted for the first time, against a bare window of the
// same size. Destroying each window stays out of the figures. The same again
// as whole processes, which also pay for starting Qt and its fonts.

namespace {

template<typename MakeWindow>
void timeFirstFrames(benchmark::State &state, MakeWindow makeWindow)
{
    warmUpToolkit();
    for (auto _ : state) {
        // A started program has decoded no picture yet.
        QPixmapCache::clear();
        std::unique_ptr<QWidget> window;
        bool exposed = false;
        state.SetIterationTime(secondsTaken([&] {
            window = makeWindow();
            exposed = showUntilExposed(*window);
        }));
        if (!exposed)
            state.SkipWithError("the platform never showed the window");
        window.reset();
        QCoreApplication::processEvents();
    }
}

void bareWindow(benchmark::State &state)
{
    timeFirstFrames(state, makeBareWindow);
}
BENCHMARK(bareWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void programWithoutDataFile(benchmark::State &state)
{
    const ExecutableFolder folder;
    timeFirstFrames(state, [&] { return std::make_unique<Form1>(folder.path()); });
}
BENCHMARK(programWithoutDataFile)->Unit(benchmark::kMillisecond)->UseManualTime();

void programWithFullDataFile(benchmark::State &state)
{
    const ExecutableFolder folder(pairRecords(32768));
    timeFirstFrames(state, [&] { return std::make_unique<Form1>(folder.path()); });
}
BENCHMARK(programWithFullDataFile)->Unit(benchmark::kMillisecond)->UseManualTime();

// A whole process, from its start to its exit after the first frame.
void firstFrameProcess(benchmark::State &state, const char *window)
{
    const QString program = QCoreApplication::applicationDirPath() + "/first_frame";
    for (auto _ : state) {
        QProcess process;
        state.SetIterationTime(secondsTaken([&] {
            process.start(program, {QString::fromLatin1(window)});
            process.waitForFinished();
        }));
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            state.SkipWithError("first_frame did not show its window");
    }
}
BENCHMARK_CAPTURE(firstFrameProcess, bare, "bare")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(firstFrameProcess, program, "program")->Unit(benchmark::kMillisecond)->UseManualTime();

constexpr std::array kGoals{
    Goal{"start without a data file / bare window", "programWithoutDataFile/manual_time", "bareWindow/manual_time", 1.25},
    Goal{"process start without a data file / bare window", "firstFrameProcess/program/manual_time",
         "firstFrameProcess/bare/manual_time", 1.25},
};

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, kGoals);
}
