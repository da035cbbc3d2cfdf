#include "app/InstanceName.h"
#include "app/RunningInstance.h"
#include "datafile/DataFilePath.h"
#include "ui/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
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
