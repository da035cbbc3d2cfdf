#include "datafile/DataFilePath.h"
#include "ui/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Form1 form(executableDirectory());
    form.show();
    return QApplication::exec();
}
