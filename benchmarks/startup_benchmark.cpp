// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FormSetup.h"
#include "QtBenchmark.h"

#include "model/PairListSize.h"
#include "ui/Form1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPalette>
#include <QPixmapCache>
#include <QProcess>
#include <QWidget>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The start of the program: first the window alone, once the QApplication
// exists and the toolkit is warm (built, loaded, shown and painted; destroying
// it stays out of the figures), on the platform asked for (offscreen unless
// QT_QPA_PLATFORM says otherwise); then whole processes on the X server in
// DISPLAY, from their start to their first frame on the screen. Both against
// the bare window and the floor, the least that a window of this look costs.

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

void floorWindow(benchmark::State &state)
{
    timeFirstFrames(state, makeFloorWindow);
}
BENCHMARK(floorWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void programWithoutDataFile(benchmark::State &state)
{
    const ExecutableFolder folder;
    timeFirstFrames(state, [&] { return std::make_unique<Form1>(ProgramFolder::at(folder.path())); });
}
BENCHMARK(programWithoutDataFile)->Unit(benchmark::kMillisecond)->UseManualTime();

void programWithFullDataFile(benchmark::State &state)
{
    const ExecutableFolder folder(pairRecords(kMostRows));
    timeFirstFrames(state, [&] { return std::make_unique<Form1>(ProgramFolder::at(folder.path())); });
}
BENCHMARK(programWithFullDataFile)->Unit(benchmark::kMillisecond)->UseManualTime();

// Watches one pixel of the X server's screen, as a user's eye would: a frame
// is shown once its pixels are there, not when the toolkit has sent them.
class ScreenSpot
{
public:
    explicit ScreenSpot(QPoint at)
        : display_(XOpenDisplay(nullptr))
        , at_(at)
    {
    }
    ~ScreenSpot()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    ScreenSpot(const ScreenSpot &) = delete;
    ScreenSpot &operator=(const ScreenSpot &) = delete;

    // Only a 24-bit true-colour screen (Xvfb's -screen 0 WxHx24) holds a
    // pixel as 0xRRGGBB, which is all the comparison needs.
    bool usable() const { return display_ && DefaultDepth(display_, DefaultScreen(display_)) == 24; }

    bool shows(QRgb colour) const
    {
        XImage *image = XGetImage(display_, DefaultRootWindow(display_), at_.x(), at_.y(), 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return (pixel & 0xFFFFFF) == (colour & 0xFFFFFF);
    }

    // Waits until the spot shows the colour (or, with `shown` false, any other).
    bool waitFor(QRgb colour, bool shown = true) const
    {
        const QDeadlineTimer deadline(kProcessTimeoutMs);
        while (shows(colour) != shown) {
            if (deadline.hasExpired())
                return false;
        }
        return true;
    }

private:
    static constexpr int kProcessTimeoutMs = 10000;

    Display *display_;
    QPoint at_;
};

// A point of every window's own ground, where no control lies, in the
// window's coordinates.
constexpr QPoint kGroundPoint(8, 8);
constexpr QPoint kWindowCorner(167, 98);

struct StartedWindow
{
    const char *name;
    QStringList arguments;
    QRgb ground;
};

struct Start
{
    double secondsToFrame;
    double peakKilobytes;
};

// One process of first_frame, from its start to its first frame on the
// screen; it then reports its peak memory and exits, outside the figure.
// Says on standard error what went wrong, if anything did.
std::optional<Start> startUntilShown(const StartedWindow &window, const ScreenSpot &spot)
{
    const auto failed = [&window](const char *what) {
        std::fprintf(stderr, "first_frame %s: %s\n", window.name, what);
        return std::nullopt;
    };
    // The window of the process before has left the screen.
    if (!spot.waitFor(window.ground, false))
        return failed("something else shows the window's colour at the watched spot");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto started = std::chrono::steady_clock::now();
    process.start(QCoreApplication::applicationDirPath() + "/first_frame", window.arguments);
    const bool shown = spot.waitFor(window.ground);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    process.write("\n");
    process.closeWriteChannel();
    if (!process.waitForFinished())
        return failed("did not exit when told to");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return failed("failed");
    if (!shown)
        return failed("its window never showed at the watched spot");
    bool read = false;
    const double peak = process.readAllStandardOutput().trimmed().toDouble(&read);
    if (!read || peak <= 0)
        return failed("did not report its peak memory");
    return Start{seconds, peak};
}

// Whole processes on a real X server, side by side: each iteration starts
// every window once, in an order that turns from round to round, so that the
// machine's load falls on all of them alike. The counters are the medians
// over the rounds: "<window>_ms" to the first frame, "<window>_kb" the peak
// resident memory.
void firstFrameProcesses(benchmark::State &state)
{
    const ScreenSpot spot(kWindowCorner + kGroundPoint);
    if (!spot.usable()) {
        state.SkipWithError("needs an X server of depth 24 in DISPLAY (Xvfb :N -screen 0 1024x768x24)");
        return;
    }
    const ExecutableFolder fullFolder(pairRecords(kMostRows));
    const QRgb picture = QImage(":/background.gif").pixel(kGroundPoint);
    const std::array windows{
        StartedWindow{"bare", {"bare"}, QApplication::palette().color(QPalette::Window).rgb()},
        StartedWindow{"floor", {"floor"}, picture},
        StartedWindow{"program", {"program"}, picture},
        StartedWindow{"program_full", {"program", QString::fromStdU16String(fullFolder.path().u16string())}, picture},
    };
    std::map<std::string, std::vector<double>> milliseconds;
    std::map<std::string, std::vector<double>> kilobytes;
    std::size_t round = 0;
    bool failed = false;
    for (auto _ : state) {
        double roundSeconds = 0;
        for (std::size_t i = 0; i < windows.size() && !failed; ++i) {
            const StartedWindow &window = windows[(round + i) % windows.size()];
            const std::optional<Start> start = startUntilShown(window, spot);
            failed = !start;
            if (failed)
                break;
            roundSeconds += start->secondsToFrame;
            milliseconds[window.name].push_back(start->secondsToFrame * 1e3);
            kilobytes[window.name].push_back(start->peakKilobytes);
        }
        state.SetIterationTime(roundSeconds);
        ++round;
    }
    // Only once every iteration ran, so that the run keeps its length.
    if (failed) {
        state.SkipWithError("first_frame did not show its window on the screen");
        return;
    }
    for (const StartedWindow &window : windows) {
        state.counters[std::string(window.name) + "_ms"] = median(milliseconds[window.name]);
        state.counters[std::string(window.name) + "_kb"] = median(kilobytes[window.name]);
    }
}
// Its own medians stand for repetitions, which Google Benchmark 1.7 now and
// then aborts on here (ComputeStats: unequal iteration counts).
BENCHMARK(firstFrameProcesses)->Iterations(21)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseManualTime();

constexpr std::array kGoals{
    Goal{"first frame on the screen without a data file / the floor", "firstFrameProcesses:program_ms",
         "firstFrameProcesses:floor_ms", 1.15},
    Goal{"first frame on the screen with 32,768 records / without", "firstFrameProcesses:program_full_ms",
         "firstFrameProcesses:program_ms", 1.10},
    Goal{"peak memory with 32,768 records / without", "firstFrameProcesses:program_full_kb",
         "firstFrameProcesses:program_kb", 1.15},
};

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, kGoals);
}
