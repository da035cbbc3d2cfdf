#include "app/InstanceName.h"
#include "app/RunningInstance.h"
#include "ui/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const std::filesystem::path executableDirectory = QCoreApplication::applicationDirPath().toStdU16String();
    RunningInstance instance(instanceServerName(executableDirectory));
    if (instance.otherShown())
        return 0;
    Form1 form(executableDirectory);
    showOnRequest(instance, form);
    form.show();
    return QApplication::exec();
}
