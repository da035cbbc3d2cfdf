// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

// Makes a file of the given kind at path, for the files the program must not
// read, wait on or replace: a FIFO, a socket that no one listens on, a null
// device of its own (root only), a folder, or a link to linkTarget. False
// when it cannot.
inline bool makeFileOfKind(std::filesystem::file_type kind, const std::filesystem::path &path,
                           const std::filesystem::path &linkTarget = {})
{
    using std::filesystem::file_type;
    std::error_code error;
    switch (kind) {
    case file_type::fifo:
        return ::mkfifo(path.c_str(), 0666) == 0;
    case file_type::character:
        // The null device's numbers, so that what a faulty program does to it harms nothing.
        return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case file_type::socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof address.sun_path)
            return false;
        path.native().copy(address.sun_path, path.native().size());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        if (socket >= 0)
            ::close(socket);
        return bound;
    }
    case file_type::directory:
        return std::filesystem::create_directory(path, error);
    case file_type::symlink:
        std::filesystem::create_symlink(linkTarget, path, error);
        return !error;
    default:
        return false;
    }
}
