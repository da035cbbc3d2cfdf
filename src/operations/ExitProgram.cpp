// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "operations/PairListWindow.h"

void ExitProgram(PairListWindow &window)
{
    window.Form1.endProgramAtOnce();
}
