#include "app/InstanceName.h"
#include "app/RunningInstance.h"
#include "datafile/DataFilePath.h"
#include "ui/Form1.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A write past the file-size limit then fails, and the save is refused,
    // instead of the program being killed with the user's unsaved pairs.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    const std::filesystem::path folder = executableDirectory();
    RunningInstance instance(instanceServerName(folder));
    if (instance.otherShown())
        return 0;
    Form1 form(folder);
    showOnRequest(instance, form);
    form.show();
    return QApplication::exec();
}
