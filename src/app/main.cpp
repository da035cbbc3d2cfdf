#include "app/InstanceName.h"
#include "app/RunningInstance.h"
#include "datafile/DataFilePath.h"
#include "ui/Form1.h"
#include "ui/QtTranslations.h"

#include <QApplication>

#include <csignal>
#include <iostream>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A write past the file-size limit then fails, and the save is refused,
    // instead of the program being killed with the user's unsaved pairs.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The program takes no arguments, so Qt's own (-reverse, -style) are not
    // read either; a start with no argv[0] at all still gets a name.
    static char fallbackName[] = "pares";
    int qtArgumentCount = 1;
    char *qtArguments[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(qtArgumentCount, qtArguments);
    // Before anything asks Qt for a text, a screen reader's role names included.
    if (const QString translations = qtTranslationsFolder(); !installQtTranslations(translations))
        std::cerr << "pares: Qt's Spanish translations are not in " << translations.toStdString()
                  << " (package qt6-translations-l10n); Qt's own texts stay in English\n";
    const std::filesystem::path folder = executableDirectory();
    RunningInstance instance(instanceServerName(folder));
    if (instance.otherShown())
        return 0;
    Form1 form(folder);
    showOnRequest(instance, form);
    form.show();
    return QApplication::exec();
}
