#pragma once

#include <QString>

#include <optional>

// The folder of this user only that holds the one-window machinery, the sockets
// and start locks: $XDG_RUNTIME_DIR when it is such a folder, else "pares-UID"
// in the temporary folder, made 0700 by the first start. Every start checks it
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
    explicit InstanceFolder(int descriptor);

    int descriptor_;
};
