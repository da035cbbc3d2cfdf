// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "FileHandle.h"

#include <optional>
#include <string>

// The old bytes of a data file that a save writes in place, kept in a folder
// of the user's own (%LOCALAPPDATA%\pares) that only this user may open, until
// the new bytes are on the disk. Each list has its one name there, from its
// folder's volume and file number and its own name, so that a later start
// finds the copy that a killed save left.
class KeptCopy
{
public:
    // Copies what oldFile holds, from its start, and brings the copy to the
    // disk; it has its name only once whole. Throws StepFailed when it cannot,
    // or when a copy of this list is kept already.
    KeptCopy(const std::wstring &name, HANDLE oldFile);
    // The copy stays unless discarded: the list may hold part of a save.
    ~KeptCopy() = default;
    KeptCopy(const KeptCopy &) = delete;
    KeptCopy &operator=(const KeptCopy &) = delete;

    // In UTF-8, for a message.
    const std::string &path() const { return path_; }
    // Once the list holds its new bytes on the disk, or none of them.
    void discard();

private:
    FileHandle copy_;
    std::string path_;
};

// The name of the copy for the data file name in the folder of the given
// identity (ProgramFolder::identity()).
std::wstring keptCopyName(const std::string &folderIdentity, const std::wstring &name);

// The path of this user's kept copy of that name, in UTF-8, when there is one.
std::optional<std::string> findKeptCopy(const std::wstring &name);
