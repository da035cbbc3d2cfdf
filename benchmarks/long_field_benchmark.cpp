// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FormSetup.h"

#include "ui/Form1.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

// The program started beside a 100 MB data file of one field, timed as a whole
// process from its start to its first painted frame, with its peak memory.
// Each run is a process of its own, so that no run inherits another's memory.

namespace {

constexpr int kRuns = 5;
constexpr qsizetype kFieldBytes = qsizetype{100} * 1024 * 1024;
constexpr double kMostMilliseconds = 1500;
constexpr double kMostMegabytes = 600;

struct Run
{
    double milliseconds;
    double megabytes;
};

// The child: prints the moment of its first frame on the steady clock, which
// the parent shares, and its peak resident memory in kilobytes.
int showFirstFrame(int argc, char **argv, const char *folder)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Form1 form(ProgramFolder::at(folder));
    if (!showUntilExposed(form))
        return 1;
    const auto painted = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(painted).count()),
                peakKilobytes());
    return 0;
}

bool runOnce(const QString &program, const ExecutableFolder &folder, Run &run)
{
    QProcess process;
    const auto started = std::chrono::steady_clock::now();
    process.start(program, {QStringLiteral("child"), QString::fromStdU16String(folder.path().u16string())});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    bool painted = false;
    bool measured = false;
    const std::chrono::nanoseconds paintedAt(figures.value(0).toLongLong(&painted));
    const long peak = figures.value(1).toLong(&measured);
    if (!painted || !measured || peak <= 0)
        return false;
    run.milliseconds = std::chrono::duration<double, std::milli>(paintedAt - started.time_since_epoch()).count();
    run.megabytes = static_cast<double>(peak) / 1024;
    return true;
}

void printGoal(const char *description, double value, const char *unit, double most)
{
    std::printf("goal %s: %.0f %s (at most %.0f %s) %s\n", description, value, unit, most, unit,
                value <= most ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "child")
        return showFirstFrame(argc, argv, argv[2]);

    QCoreApplication application(argc, argv);
    const ExecutableFolder folder(QByteArray(kFieldBytes, 'a'));
    const QString program = QCoreApplication::applicationFilePath();
    std::vector<Run> runs(kRuns);
    for (Run &run : runs) {
        if (!runOnce(program, folder, run)) {
            std::fprintf(stderr, "the program did not show its window beside the long field\n");
            return 1;
        }
        std::printf("first frame %.0f ms, peak memory %.0f MB\n", run.milliseconds, run.megabytes);
    }
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.milliseconds < b.milliseconds; });
    const double medianMilliseconds = runs[kRuns / 2].milliseconds;
    const double mostMegabytes =
        std::max_element(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.megabytes < b.megabytes; })
            ->megabytes;
    std::printf("\n");
    printGoal("start to the first frame beside a 100 MB single-field file, median of 5", medianMilliseconds, "ms",
              kMostMilliseconds);
    printGoal("peak memory of that start, most of 5", mostMegabytes, "MB", kMostMegabytes);
    return 0;
}
