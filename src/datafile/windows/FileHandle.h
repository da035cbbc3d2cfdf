// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "datafile/FieldReader.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>
#include <windows.h>

// An open Windows file handle, closed when its owner goes.
class FileHandle
{
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle)
        : handle_(handle)
    {}
    ~FileHandle();
    FileHandle(FileHandle &&other) noexcept;
    FileHandle &operator=(FileHandle &&other) noexcept;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    void close();

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The file at path, opened with the given access and never through a
// symbolic link or a junction; empty when it cannot be opened or is anything
// but a regular file on a disk (a folder, a device such as NUL or CON, a
// pipe). Others may go on reading, writing, renaming and deleting it while it
// is open, so that the program locks no one out. Where the file cannot be
// opened, the last error says why.
FileHandle openRegularFile(const std::filesystem::path &path, DWORD access);

// Which file a handle is open on: its volume, and its number on that volume.
struct FileIdentity
{
    ULONGLONG volume = 0;
    std::array<BYTE, sizeof(FILE_ID_128)> number{};

    bool operator==(const FileIdentity &) const = default;
};

// Empty when the file system cannot tell.
std::optional<FileIdentity> identityOf(HANDLE file);

// What tells that a file changed: its size, its last write and its change time.
struct FileVersion
{
    LONGLONG size = 0;
    LONGLONG lastWrite = 0;
    LONGLONG change = 0;

    bool operator==(const FileVersion &) const = default;
};

// A file that changes while it is read fails at the end, so that no list
// mixes two versions of it.
class FileByteSource final : public ByteSource
{
public:
    // Reads the open file from where it stands.
    explicit FileByteSource(FileHandle file);

    std::span<const unsigned char> nextChunk() override;

private:
    FileHandle file_;
    std::vector<unsigned char> buffer_;
    std::optional<FileVersion> atStart_;
};
