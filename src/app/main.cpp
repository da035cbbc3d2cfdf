#include "app/InstanceName.h"
#include "app/RunningInstance.h"
#include "datafile/DataFilePath.h"
#include "ui/ClientSideFrame.h"
#include "ui/Form1.h"

#include <QApplication>

#include <csignal>
#include <optional>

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
    const std::filesystem::path folder = executableDirectory();
    RunningInstance instance(instanceServerName(folder));
    if (instance.otherShown())
        return 0;
    Form1 form(folder);
    std::optional<ClientSideFrame> frame;
    if (windowNeedsItsOwnFrame())
        frame.emplace(form);
    QWidget &window = frame ? static_cast<QWidget &>(*frame) : form;
    showOnRequest(instance, window);
    window.show();
    return QApplication::exec();
}
