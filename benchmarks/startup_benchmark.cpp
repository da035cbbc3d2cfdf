#include "FormSetup.h"
#include "QtBenchmark.h"

#include "ui/Form1.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPixmapCache>
#include <QProcess>
#include <QWidget>

#include <array>
#include <chrono>
#include <memory>

// The start of the program: first the window alone, once the QApplication
// exists and the toolkit is warm (built, loaded, shown and painted; destroying
// it stays out of the figures), then whole processes from their start to the
// first painted frame. Both against a bare window of the same size; the
// processes also against that window showing one line of text.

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

// A whole process, from its start to its first frame; the counter "exit_ms"
// is the time to its exit, which the figure leaves out.
void firstFrameProcess(benchmark::State &state, const char *window)
{
    const QString program = QCoreApplication::applicationDirPath() + "/first_frame";
    double secondsToExit = 0;
    for (auto _ : state) {
        QProcess process;
        const auto started = std::chrono::steady_clock::now();
        process.start(program, {QString::fromLatin1(window)});
        process.waitForFinished();
        secondsToExit += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        bool painted = false;
        const std::chrono::nanoseconds paintedAt(process.readAllStandardOutput().trimmed().toLongLong(&painted));
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !painted) {
            state.SkipWithError("first_frame did not show its window");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(paintedAt - started.time_since_epoch()).count());
    }
    state.counters["exit_ms"] = benchmark::Counter(secondsToExit * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(firstFrameProcess, bare, "bare")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(firstFrameProcess, text, "text")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(firstFrameProcess, program, "program")->Unit(benchmark::kMillisecond)->UseManualTime();

constexpr std::array kGoals{
    Goal{"start to the first frame without a data file / bare window", "firstFrameProcess/program/manual_time",
         "firstFrameProcess/bare/manual_time", 1.25},
};

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, kGoals);
}
