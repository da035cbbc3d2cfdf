// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "KeptCopy.h"

#include "datafile/StepFailed.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyChunkSize = std::size_t{64} * 1024;
// What a copy is named while it is made.
constexpr const char *kPartSuffix = ".part";

struct CopiesFolder
{
    FileDescriptor folder;
    fs::path path;
};

// Absolute only, as the XDG base directories are.
fs::path stateHome()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return state;
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return fs::path(home) / ".local" / "state";
    return {};
}

// Only a folder of this user's own that no one else may enter holds copies of
// lists that others may not read; anything else at its name is left alone.
CopiesFolder openCopiesFolder(bool create)
{
    const fs::path home = stateHome();
    if (home.empty())
        return {};
    std::error_code error;
    if (create)
        fs::create_directories(home, error);
    const FileDescriptor base(::open(home.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!base)
        return {};
    if (create && ::mkdirat(base.get(), "pares", 0700) != 0 && errno != EEXIST)
        return {};
    FileDescriptor copies(::openat(base.get(), "pares", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status = {};
    if (!copies || ::fstat(copies.get(), &status) != 0 || status.st_uid != ::geteuid()
        || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return {std::move(copies), home / "pares"};
}

std::string copyName(int folder, const std::string &name)
{
    struct stat status = {};
    if (::fstat(folder, &status) != 0)
        throw StepFailed("cannot look at the data file's folder");
    std::string copy = std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino) + "-" + name;
    copy.resize(std::min<std::size_t>(copy.size(), NAME_MAX - std::string_view(kPartSuffix).size()));
    return copy;
}

bool copyBytes(int from, int to)
{
    std::vector<unsigned char> bytes(kCopyChunkSize);
    for (off_t offset = 0;;) {
        const ssize_t length = ::pread(from, bytes.data(), bytes.size(), offset);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return length == 0;
        if (!writeFully(to, reinterpret_cast<const char *>(bytes.data()), static_cast<std::size_t>(length)))
            return false;
        offset += length;
    }
}

} // namespace

KeptCopy::KeptCopy(int folder, const std::string &name, int oldFile)
    : name_(copyName(folder, name))
{
    CopiesFolder copies = openCopiesFolder(true);
    if (!copies.folder)
        throw StepFailed("cannot make a folder of this user's own to keep the data file's old bytes in");
    copies_ = std::move(copies.folder);
    path_ = (copies.path / name_).string();
    struct stat kept = {};
    if (::fstatat(copies_.get(), name_.c_str(), &kept, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
        throw StepFailed("a save that did not end kept the data file's old bytes in " + path_);
    // The copy takes its name only once every old byte of it is on the disk,
    // so that a kill while it is made leaves no copy that a later start would
    // take for the old list; what such a kill left under the making's name
    // goes now.
    const std::string partName = name_ + kPartSuffix;
    if (::unlinkat(copies_.get(), partName.c_str(), 0) != 0 && errno != ENOENT)
        throw StepFailed("cannot keep the data file's old bytes");
    const FileDescriptor copy(
        ::openat(copies_.get(), partName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!copy)
        throw StepFailed("cannot keep the data file's old bytes");
    const bool whole = copyBytes(oldFile, copy.get()) && ::fsync(copy.get()) == 0
        && ::linkat(copies_.get(), partName.c_str(), copies_.get(), name_.c_str(), 0) == 0;
    ::unlinkat(copies_.get(), partName.c_str(), 0);
    if (!whole)
        throw StepFailed("cannot keep the data file's old bytes");
    if (::fsync(copies_.get()) != 0) {
        discard();
        throw StepFailed("cannot keep the data file's old bytes");
    }
}

void KeptCopy::discard()
{
    ::unlinkat(copies_.get(), name_.c_str(), 0);
}

std::optional<std::string> findKeptCopy(int folder, const std::string &name)
{
    const CopiesFolder copies = openCopiesFolder(false);
    if (!copies.folder)
        return std::nullopt;
    const std::string copy = copyName(folder, name);
    struct stat status = {};
    if (::fstatat(copies.folder.get(), copy.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
        || status.st_uid != ::geteuid())
        return std::nullopt;
    return (copies.path / copy).string();
}
