#include "ui/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Form1 form(QCoreApplication::applicationDirPath().toStdU16String());
    form.show();
    return QApplication::exec();
}
