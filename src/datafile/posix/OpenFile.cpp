// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "OpenFile.h"

#include "datafile/StepFailed.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Owns POSIX descriptors and moves bytes through them. openRegularFileAt turns a name into a
// descriptor, which a FileByteSource then takes over along with a stat of the file as it was at
// that moment. Each nextChunk hands out one piece, and an empty piece marks the end, where the
// first stat is compared with a new one. What was read is therefore to be trusted only once that
// empty piece has come without a throw.
constexpr std::size_t kFileChunkSize = std::size_t{64} * 1024;

bool sameTime(const struct timespec &one, const struct timespec &other)
{
    return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

// Size and modification time alone would miss a rewrite of equal length whose time was set back;
// the change time cannot be set by a program that way.
bool unchanged(const struct stat &before, const struct stat &now)
{
    return before.st_size == now.st_size && sameTime(before.st_mtim, now.st_mtim) && sameTime(before.st_ctim, now.st_ctim);
}

} // namespace

FileDescriptor::~FileDescriptor()
{
    close();
}

FileDescriptor::FileDescriptor(FileDescriptor &&other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    // Without this test a move onto itself would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

void FileDescriptor::close()
{
    // After an interrupted close the descriptor is gone on Linux: no retry.
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
}

FileDescriptor openRegularFileAt(int folder, const std::string &name)
{
    // Looked at first, so that no device is opened; a FIFO swapped in after
    // the look does not wait for a writer either, thanks to O_NONBLOCK.
    struct stat status = {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
        return {};
    FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // The name may have passed to another file since the look, so the type is checked again on
    // what was opened.
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return {};
    return file;
}

long readSome(int descriptor, unsigned char *bytes, std::size_t size)
{
    for (;;) {
        const ssize_t length = ::read(descriptor, bytes, size);
        // Only a read that a signal interrupted before any byte came is tried again.
        if (length >= 0 || errno != EINTR)
            return static_cast<long>(length);
    }
}

bool writeFully(int descriptor, const char *bytes, std::size_t size)
{
    // A write may take less than it was given: of 100 bytes, one that takes 60 leaves 40 for the
    // next round. A write that takes nothing counts as a failure, so the loop cannot spin.
    while (size > 0) {
        const ssize_t length = ::write(descriptor, bytes, size);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return false;
        bytes += length;
        size -= static_cast<std::size_t>(length);
    }
    return true;
}

FileByteSource::FileByteSource(FileDescriptor file)
    : file_(std::move(file))
    , buffer_(kFileChunkSize)
{
    if (::fstat(file_.get(), &atStart_) != 0)
        throw StepFailed("cannot read the data file");
}

std::span<const unsigned char> FileByteSource::nextChunk()
{
    const long length = readSome(file_.get(), buffer_.data(), buffer_.size());
    if (length < 0)
        throw StepFailed("cannot read the data file");
    struct stat atEnd = {};
    if (length == 0 && (::fstat(file_.get(), &atEnd) != 0 || !unchanged(atStart_, atEnd)))
        throw StepFailed("the data file changed while it was read");
    // The span points into buffer_, so the next call overwrites what it shows.
    return {buffer_.data(), static_cast<std::size_t>(length)};
}
