// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FormSetup.h"

#include "ui/Form1.h"
#include "ui/QtTranslations.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <memory>
#include <string_view>

#include <unistd.h>

namespace {

constexpr int kMostMillisecondsLeftForLater = 1000;

} // namespace

// Starts as the program does: builds one window, shows it and runs the event
// loop. The window is the program's, in the folder given (without a data file
// when none is given), or a reference window ("bare", "floor"). The parent
// watches the screen for the first frame; when it writes a line or closes our
// standard input, we print our peak resident memory in kilobytes and exit.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const std::string_view window = argc > 1 ? argv[1] : "program";
    const ExecutableFolder emptyFolder;
    const std::filesystem::path folder = argc > 2 ? std::filesystem::path(argv[2]) : emptyFolder.path();
    if (window == "program")
        installQtTranslations(qtTranslationsFolder());
    const std::unique_ptr<QWidget> widget = window == "bare" ? makeBareWindow()
        : window == "floor"                                  ? makeFloorWindow()
                                                             : std::make_unique<Form1>(ProgramFolder::at(folder));
    widget->show();
    QSocketNotifier told(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&told, &QSocketNotifier::activated, [&told] {
        // What the first frame left for later, the rest of a long file and its
        // layout, belongs to the start's memory.
        told.setEnabled(false);
        QCoreApplication::processEvents(QEventLoop::AllEvents, kMostMillisecondsLeftForLater);
        std::printf("%ld\n", peakKilobytes());
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
