// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "DataFileHelpers.h"

#include <windows.h>

#include <aclapi.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sddl.h>
#include <string>

// What the Windows cases of the data file share: a file's attributes and DACL,
// a folder that may hold read-only files, and one for the copies that a write
// in place keeps.

// The attributes a save may keep; not the mark for backup (archive), which
// every change sets and which wine cannot clear.
inline DWORD attributesOf(const std::filesystem::path &path)
{
    constexpr DWORD kLookedAt = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    return ::GetFileAttributesW(path.c_str()) & kLookedAt;
}

// The DACL of the file at path, as SDDL ("D:P(A;;FA;;;WD)...", all ASCII);
// empty when it cannot be read.
inline std::string daclOf(const std::filesystem::path &path)
{
    PSECURITY_DESCRIPTOR found = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                                nullptr, &found)
        != ERROR_SUCCESS)
        return {};
    const std::unique_ptr<void, decltype(&::LocalFree)> descriptor(found, &::LocalFree);
    wchar_t *text = nullptr;
    if (!::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.get(), SDDL_REVISION_1,
                                                                DACL_SECURITY_INFORMATION, &text, nullptr))
        return {};
    const std::wstring dacl(text);
    ::LocalFree(text);
    return std::string(dacl.begin(), dacl.end());
}

// A fresh folder whose files are made plain again before it goes, as Windows
// removes no file marked read-only.
class AttributedFolder : public TestFolder
{
public:
    AttributedFolder() = default;
    ~AttributedFolder()
    {
        std::error_code error;
        for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(path(), error))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    AttributedFolder(const AttributedFolder &) = delete;
    AttributedFolder &operator=(const AttributedFolder &) = delete;
};

// A folder of the test's own that stands for %LOCALAPPDATA% while it lives:
// where a save that writes the data file in place keeps the old bytes.
class LocalAppData : public TestFolder
{
public:
    LocalAppData()
    {
        wchar_t previous[MAX_PATH] = {};
        const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", previous, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            previous_ = previous;
        ::SetEnvironmentVariableW(L"LOCALAPPDATA", path().c_str());
    }
    ~LocalAppData() { ::SetEnvironmentVariableW(L"LOCALAPPDATA", previous_ ? previous_->c_str() : nullptr); }
    LocalAppData(const LocalAppData &) = delete;
    LocalAppData &operator=(const LocalAppData &) = delete;

    std::filesystem::path keptCopies() const { return path() / "pares"; }

    // The copy a save in place keeps for the data file of the given folder,
    // named for that folder's volume and file number, in hexadecimal as they
    // lie in memory, and the file's name.
    std::filesystem::path keptCopyOf(const std::filesystem::path &folder) const
    {
        const HANDLE opened = ::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        FILE_ID_INFO identity = {};
        ::GetFileInformationByHandleEx(opened, FileIdInfo, &identity, sizeof identity);
        ::CloseHandle(opened);
        std::string name;
        const auto append = [&name](const void *bytes, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i) {
                char digits[3];
                std::snprintf(digits, sizeof digits, "%02x", static_cast<const unsigned char *>(bytes)[i]);
                name += digits;
            }
        };
        append(&identity.VolumeSerialNumber, sizeof identity.VolumeSerialNumber);
        append(&identity.FileId, sizeof identity.FileId);
        return keptCopies() / (name + "-Datos.txt");
    }

private:
    std::optional<std::wstring> previous_;
};
