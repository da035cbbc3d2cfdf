// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "OpenFiles.h"

#include <system_error>

// Looks among the links in /proc/self/fd for one that reads as the file's canonical path; a path
// that cannot be resolved counts as not open.
bool isOpenHere(const std::filesystem::path &file)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(file, error);
    if (error)
        return false;
    for (const std::filesystem::directory_entry &descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        if (std::filesystem::read_symlink(descriptor.path(), error) == canonical)
            return true;
    }
    return false;
}
