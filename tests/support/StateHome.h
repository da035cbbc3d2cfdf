// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "DataFileHelpers.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A folder of the saver's own that stands for XDG_STATE_HOME while it lives:
// where a save that writes the data file in place keeps the old bytes.
class StateHome : public TestFolder
{
public:
    StateHome(uid_t owner, gid_t group)
    {
        if (::chown(path().c_str(), owner, group) != 0)
            FAIL("cannot give the state folder to the saver");
        ::setenv("XDG_STATE_HOME", path().c_str(), 1);
    }
    ~StateHome() { ::unsetenv("XDG_STATE_HOME"); }
    StateHome(const StateHome &) = delete;
    StateHome &operator=(const StateHome &) = delete;

    std::filesystem::path keptCopies() const { return path() / "pares"; }

    // The copy a save in place keeps for the data file of the given folder,
    // named for that folder's device and inode and the file's name.
    std::filesystem::path keptCopyOf(const std::filesystem::path &folder) const
    {
        struct stat status = {};
        ::stat(folder.c_str(), &status);
        return keptCopies() / (std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino) + "-Datos.txt");
    }
};
