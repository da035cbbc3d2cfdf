// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// Writes bytes over what the list open as list holds, for a list whose
// security a new file cannot take: it keeps its owner, DACL, attributes and
// creation time because it is the same file. Its old bytes are first kept in
// a copy of this user's own (KeptCopy, named copyName) and the space is
// reserved, so a full disk overwrites nothing; the copy goes once the new
// bytes are on the disk. list is open for reading and writing its data.
// Throws StepFailed, naming the copy where the list may hold part of the save.
void writeInPlace(HANDLE list, const std::wstring &copyName, std::string_view bytes);
