// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "operations/UnexpectedFailures.h"

#include <string_view>

// Failures that no step expects: shown on standard error as "pares: ...", and
// to a debugger (OutputDebugString), as a program started from Explorer has no
// standard error; the program goes on.
void reportUnexpectedFailure(std::string_view what);

// The operation, with whatever it throws reported: nothing may unwind through
// Windows' own code, which calls the window procedure.
template<typename Operation>
auto reportingFailures(Operation operation)
{
    return reportingUnexpectedFailures(operation, [](const char *what) { reportUnexpectedFailure(what); });
}
