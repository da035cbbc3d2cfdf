#include "operations/Operations.h"

#include <QCoreApplication>

void ExitProgram()
{
    // Ends the event loop without closing the window, so nothing asks or saves.
    QCoreApplication::exit(0);
}
