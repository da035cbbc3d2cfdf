// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "SafeLinks.h"

#include "datafile/StepFailed.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// As many as the kernel follows in one path.
constexpr int kMostLinksFollowed = 40;

// The parts of a path in reverse order, so that the next one is at the back.
void pushParts(std::vector<std::string> &parts, const fs::path &path)
{
    std::vector<std::string> inOrder;
    for (const fs::path &part : path)
        inOrder.push_back(part.string());
    // With c waiting, a link to a/b gives c, b, a, so a is taken next and c last.
    parts.insert(parts.end(), inOrder.rbegin(), inOrder.rend());
}

// Opened only to look names up in, which needs no read permission on it.
FileDescriptor openFolder(int folder, const char *name)
{
    FileDescriptor opened(::openat(folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!opened)
        throw StepFailed("cannot open a folder on the way to the data file");
    return opened;
}

void requireSafeLink(int folder, const struct stat &link)
{
    struct stat holder = {};
    if (::fstat(folder, &holder) != 0)
        throw StepFailed("cannot look at the folder of a link to the data file");
    const bool othersMayWrite = (holder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // In a folder of root's with mode 1777, user 1001 is refused a link made by user 1000, but may
    // follow one made by root.
    if (link.st_uid != ::geteuid() && othersMayWrite && holder.st_uid != link.st_uid)
        throw StepFailed("a link that another user made in a shared folder is not followed");
}

// Read through the descriptor the link was checked on, so that the link read
// is the link checked, whatever another user renames in the meantime.
std::string linkTarget(int link)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
        if (length < 0)
            throw StepFailed("cannot read a link to the data file");
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

} // namespace

FilePlace followLinksSafely(int start, const fs::path &path)
{
    std::vector<std::string> parts;
    pushParts(parts, path);
    // An absolute path never looks at the current folder, which its user may
    // not even be let into.
    FileDescriptor folder = path.is_absolute() ? openFolder(AT_FDCWD, "/") : openFolder(start, ".");
    int linksFollowed = 0;
    while (!parts.empty()) {
        const std::string name = std::move(parts.back());
        parts.pop_back();
        if (name == "/") {
            folder = openFolder(AT_FDCWD, "/");
            continue;
        }
        if (name.empty() || name == ".")
            continue;
        // Looked up once: what is checked below is what is followed or entered.
        FileDescriptor entry(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry) {
            if (errno == ENOENT && parts.empty())
                return {std::move(folder), name, false};
            throw StepFailed("a folder on the way to the data file is missing");
        }
        struct stat status = {};
        if (::fstat(entry.get(), &status) != 0)
            throw StepFailed("cannot look at a name on the way to the data file");
        if (S_ISLNK(status.st_mode)) {
            if (++linksFollowed > kMostLinksFollowed)
                throw StepFailed("the links to the data file go round in a circle");
            requireSafeLink(folder.get(), status);
            pushParts(parts, linkTarget(entry.get()));
            continue;
        }
        if (parts.empty())
            return {std::move(folder), name, true};
        if (!S_ISDIR(status.st_mode))
            throw StepFailed("a name on the way to the data file is no folder");
        folder = std::move(entry);
    }
    throw StepFailed("the path names no file");
}
