// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "datafile/FieldReader.h"

#include <sys/stat.h>

#include <span>
#include <string>
#include <vector>

// An open file descriptor, closed when its owner goes.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor)
        : descriptor_(descriptor)
    {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor &&other) noexcept;
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    void close();

    int descriptor_ = -1;
};

// The file of that name in the open folder, open for reading and never through
// a link; empty when it cannot be opened or is anything but a regular file (a
// FIFO, a device, a socket or a folder), so that nothing waits on it.
FileDescriptor openRegularFileAt(int folder, const std::string &name);

// Reads the next bytes, at most size of them; 0 at the end of the file, -1 on
// a failure.
long readSome(int descriptor, unsigned char *bytes, std::size_t size);

// Writes all of bytes; false on a failure.
bool writeFully(int descriptor, const char *bytes, std::size_t size);

// A file that changes while it is read (its size, its modification or its
// change time differ at the end from the start) fails at the end, so that no
// list mixes two versions of it.
class FileByteSource final : public ByteSource
{
public:
    // Reads the open file from where it stands.
    explicit FileByteSource(FileDescriptor file);

    std::span<const unsigned char> nextChunk() override;

private:
    FileDescriptor file_;
    std::vector<unsigned char> buffer_;
    struct stat atStart_ = {};
};
