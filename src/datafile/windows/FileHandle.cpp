// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "FileHandle.h"

#include "datafile/StepFailed.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kFileChunkSize = 64 * 1024;
constexpr DWORD kShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A pipe server met at the name may learn who opened it, but never act as
// this user.
constexpr DWORD kOpenFlags = FILE_FLAG_SEQUENTIAL_SCAN | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;

std::optional<FileVersion> versionOf(HANDLE file)
{
    FILE_BASIC_INFO times = {};
    FILE_STANDARD_INFO sizes = {};
    if (!::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)
        || !::GetFileInformationByHandleEx(file, FileStandardInfo, &sizes, sizeof sizes))
        return std::nullopt;
    return FileVersion{sizes.EndOfFile.QuadPart, times.LastWriteTime.QuadPart, times.ChangeTime.QuadPart};
}

} // namespace

FileHandle::~FileHandle()
{
    close();
}

FileHandle::FileHandle(FileHandle &&other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE))
{
}

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
}

void FileHandle::close()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
}

// Opened as the name stands first, so that no link is followed and no device
// or pipe is read. A folder does not open at all without
// FILE_FLAG_BACKUP_SEMANTICS.
FileHandle openRegularFile(const std::filesystem::path &path, DWORD access)
{
    FileHandle file(::CreateFileW(path.c_str(), access, kShareEverything, nullptr, OPEN_EXISTING,
                                  kOpenFlags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FILE_ATTRIBUTE_TAG_INFO tag = {};
    if (!file || ::GetFileType(file.get()) != FILE_TYPE_DISK
        || !::GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag))
        return {};
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return file;
    // A symbolic link or a junction names another file, which may be anyone's.
    if (IsReparseTagNameSurrogate(tag.ReparseTag))
        return {};
    // Any other reparse point keeps its data in place (a cloud file, a
    // deduplicated one), which only its file system filter can give: opened
    // again through it, it must still be the same file.
    FileHandle throughFilter(::CreateFileW(path.c_str(), access, kShareEverything, nullptr, OPEN_EXISTING,
                                           kOpenFlags, nullptr));
    const std::optional<FileIdentity> identity = identityOf(file.get());
    if (!throughFilter || !identity || identityOf(throughFilter.get()) != identity)
        return {};
    return throughFilter;
}

std::optional<FileIdentity> identityOf(HANDLE file)
{
    FILE_ID_INFO information = {};
    if (!::GetFileInformationByHandleEx(file, FileIdInfo, &information, sizeof information))
        return std::nullopt;
    FileIdentity identity;
    identity.volume = information.VolumeSerialNumber;
    std::memcpy(identity.number.data(), &information.FileId, identity.number.size());
    return identity;
}

FileByteSource::FileByteSource(FileHandle file)
    : file_(std::move(file))
    , buffer_(kFileChunkSize)
    , atStart_(versionOf(file_.get()))
{
    if (!atStart_)
        throw StepFailed("cannot read the data file");
}

std::span<const unsigned char> FileByteSource::nextChunk()
{
    DWORD length = 0;
    if (!::ReadFile(file_.get(), buffer_.data(), static_cast<DWORD>(buffer_.size()), &length, nullptr))
        throw StepFailed("cannot read the data file");
    if (length == 0 && versionOf(file_.get()) != atStart_)
        throw StepFailed("the data file changed while it was read");
    return {buffer_.data(), length};
}
