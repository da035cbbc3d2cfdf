#include "ui/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no arguments, so Qt's own (-reverse, -style) are not
    // read either; a start with no argv[0] at all still gets a name.
    static char fallbackName[] = "pares";
    int qtArgumentCount = 1;
    char *qtArguments[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication application(qtArgumentCount, qtArguments);
    Form1 form(QCoreApplication::applicationDirPath().toStdU16String());
    form.show();
    return QApplication::exec();
}
