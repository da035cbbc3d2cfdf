// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

// Puts the DACL of the file open as from on the file open as to, inherited
// entries and protection included. False where this user may not: from was
// not opened to read its security, or to not opened to write it. Throws
// StepFailed on any other failure.
bool copyDacl(HANDLE from, HANDLE to);
