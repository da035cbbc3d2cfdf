/*
 * Passes the exit straight to the form, touching neither lists nor file.
 */
#include "operations/Operations.h"

#include "operations/PairListWindow.h"

void ExitProgram(PairListWindow &window)
{
    window.Form1.endProgramAtOnce();
}
