// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "OpenFile.h"

#include <filesystem>
#include <string>

// Where a path leads: the folder that holds what it names, open (for looking
// up names, not for reading), and the name in that folder, which is no link.
struct FilePlace
{
    FileDescriptor folder;
    std::string name;
    // False when nothing has that name yet.
    bool exists = false;
};

// Follows the path from the folder start (or from the root, for an absolute
// path) and its links, at every step, only as the kernel's rule for
// links in shared folders would and more strictly: a link is followed when
// this user owns it, when no one but its owner may write the folder that holds
// it, or when the link's owner owns that folder. So a link that another user
// planted in a shared folder is never followed. Each name is looked up once,
// so the link checked is the link followed. Throws StepFailed for a link
// not to be followed, for more than 40 links (a circle), and for a folder on
// the way that is missing or no folder.
FilePlace followLinksSafely(int start, const std::filesystem::path &path);
