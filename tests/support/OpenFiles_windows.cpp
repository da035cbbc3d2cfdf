// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "OpenFiles.h"

#include <windows.h>

bool isOpenHere(const std::filesystem::path &file)
{
    // An open that shares nothing fails while another handle reads or writes.
    HANDLE opened = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_SHARING_VIOLATION;
    ::CloseHandle(opened);
    return false;
}
