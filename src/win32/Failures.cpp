// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/Failures.h"

#include "win32/WideText.h"

#include <windows.h>

#include <cstdio>
#include <string>

void reportUnexpectedFailure(std::string_view what)
{
    const std::string line = "pares: " + std::string(what) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    ::OutputDebugStringW(fromUtf8(line).c_str());
}
