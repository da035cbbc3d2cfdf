// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <windows.h>

// Runs a command line as a program of its own, handling this thread's messages
// while it runs, so that a window of the test's own can answer it; its exit
// code, or -1.
inline long runProgram(std::wstring command, const std::function<void()> &meanwhile = {})
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    ::CloseHandle(process.hThread);
    if (meanwhile)
        meanwhile();
    while (::MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
    }
    DWORD exitCode = 0;
    const bool ended = ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0 && ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    return ended ? long(exitCode) : -1;
}
