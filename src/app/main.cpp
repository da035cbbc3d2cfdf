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
    Form1 form(QCoreApplication::applicationDirPath().toStdU16String());
    form.show();
    return QApplication::exec();
}
