// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/ApplicationOnADisplay.h"
#include "app/EndingSignals.h"
#include "app/InstanceFolder.h"
#include "app/InstanceName.h"
#include "app/PluginFolders.h"
#include "app/RunningInstance.h"
#include "app/WindowActivation.h"
#include "app/WindowLock.h"
#include "datafile/ProgramFolder.h"
#include "ui/ClientSideFrame.h"
#include "ui/Failures.h"
#include "ui/Form1.h"
#include "ui/QtTranslations.h"

#include <QApplication>

#include <csignal>
#include <memory>
#include <optional>
#include <utility>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A write past the file-size limit then fails, and the save is refused,
    // instead of the program being killed with the user's unsaved pairs.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    ProgramFolder folder = ProgramFolder::ofRunningExecutable();
    // The window's lock before anything else the start does; the folder it
    // lives in is declared before the instance, which listens in it until
    // its end.
    const std::optional<InstanceFolder> instanceFolder = InstanceFolder::open();
    const QString instancePath = instanceFolder ? instanceFolder->pathOf(instanceName(folder)) : QString();
    WindowLock windowLock(instancePath);
    keepProgramFolderOutOfPluginSearch(folder.path());
    keepStartupIdOfThisStart();
    // The program takes no arguments, so Qt's own (-reverse, -style) are not
    // read either; a start with no argv[0] at all still gets a name.
    static char fallbackName[] = "pares";
    int qtArgumentCount = 1;
    char *qtArguments[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    const std::unique_ptr<QApplication> application = applicationOnADisplay(qtArgumentCount, qtArguments);
    const EndingSignals endingSignals;
    // Before anything asks Qt for a text, a screen reader's role names included.
    if (const QString translations = qtTranslationsFolder(); !installQtTranslations(translations))
        qCWarning(unexpectedFailures, "Qt's Spanish translations are not in %s (package qt6-translations-l10n); Qt's own texts stay in English",
                  qPrintable(translations));
    RunningInstance instance(instancePath, std::move(windowLock));
    if (instance.otherShown())
        return 0;
    Form1 form(std::move(folder));
    std::optional<ClientSideFrame> frame;
    if (windowNeedsItsOwnFrame())
        frame.emplace(form);
    QWidget &window = frame ? static_cast<QWidget &>(*frame) : form;
    showOnRequest(instance, window);
    QObject::connect(&endingSignals, &EndingSignals::received, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
