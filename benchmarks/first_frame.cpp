#include "FormSetup.h"

#include "ui/Form1.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>

// Starts as the program does, without a data file, or with one of the
// reference windows ("bare", "text"), and exits once the first frame is
// painted. It prints the moment of that frame on the steady clock, which the
// parent process shares, so the start can be timed apart from the exit.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const std::string_view window = argc > 1 ? argv[1] : "program";
    const ExecutableFolder folder;
    const std::unique_ptr<QWidget> widget = window == "bare" ? makeBareWindow()
        : window == "text"                                   ? makeTextWindow()
                                                             : std::make_unique<Form1>(folder.path());
    if (!showUntilExposed(*widget))
        return 1;
    const auto painted = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(painted).count()));
    return 0;
}
