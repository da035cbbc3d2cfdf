// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "DataFileHelpers.h"

#include <filesystem>
#include <windows.h>

// What the Windows cases of the data file share: a file's attributes, and a
// folder that may hold read-only files.

// The attributes a save may keep; not the mark for backup (archive), which
// every change sets and which wine cannot clear.
inline DWORD attributesOf(const std::filesystem::path &path)
{
    constexpr DWORD kLookedAt = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    return ::GetFileAttributesW(path.c_str()) & kLookedAt;
}

// A fresh folder whose files are made plain again before it goes, as Windows
// removes no file marked read-only.
class AttributedFolder : public TestFolder
{
public:
    AttributedFolder() = default;
    ~AttributedFolder()
    {
        std::error_code error;
        for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(path(), error))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    AttributedFolder(const AttributedFolder &) = delete;
    AttributedFolder &operator=(const AttributedFolder &) = delete;
};
