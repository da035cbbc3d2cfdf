// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <optional>

// The folder of this user only that holds the one-window machinery, the sockets
// and window locks: $XDG_RUNTIME_DIR when it is such a folder, else "pares" in
// the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), made 0700 by the
// first start, where the names carry the machine's id. Every start checks it
// (a folder, not a link, this user's, closed to everyone else) and holds it open
// while the program runs, so that each name in it is reached through the folder
// that was checked, by a path short enough for a socket address however long
// the folder's own path is.
class InstanceFolder
{
public:
    // None when no such folder can be had; the reason goes to standard error.
    static std::optional<InstanceFolder> open();

    InstanceFolder(InstanceFolder &&other) noexcept;
    InstanceFolder &operator=(InstanceFolder &&) = delete;
    ~InstanceFolder();

    QString pathOf(const QString &name) const;

private:
    InstanceFolder(int descriptor, QString namePrefix);

    int descriptor_;
    QString namePrefix_;
};
