// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "OpenFile.h"

#include <optional>
#include <string>

// The old bytes of a data file that a save writes in place, kept in a folder
// of the user's own ($XDG_STATE_HOME/pares, else ~/.local/state/pares) until
// the new bytes are on the disk. Each list has its one name there, from its
// folder's device and inode and its own name, so that a later start finds the
// copy that a killed save left.
class KeptCopy
{
public:
    // Copies what oldFile holds, from its start, and brings the copy and its
    // folder to the disk. Throws StepFailed when it cannot, or when a copy of
    // this list is kept already.
    KeptCopy(int folder, const std::string &name, int oldFile);
    // The copy stays unless discarded: the list may hold part of a save.
    ~KeptCopy() = default;
    KeptCopy(const KeptCopy &) = delete;
    KeptCopy &operator=(const KeptCopy &) = delete;

    const std::string &path() const { return path_; }
    // Once the list holds its new bytes on the disk, or none of them.
    void discard();

private:
    FileDescriptor copies_;
    std::string name_;
    std::string path_;
};

// The path of this user's kept copy of the data file name in folder, when
// there is one.
std::optional<std::string> findKeptCopy(int folder, const std::string &name);
