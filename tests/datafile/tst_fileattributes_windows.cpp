// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "WindowsFiles.h"
#include "datafile/DataFile.h"
#include "datafile/windows/FileHandle.h"
#include "datafile/windows/FileSecurity.h"

#include <doctest/doctest.h>

#include <aclapi.h>
#include <memory>
#include <optional>
#include <sddl.h>

// What a save keeps of the old file beyond its bytes, as Windows keeps it: its
// attributes, its DACL and its creation time.

namespace {

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

} // namespace

TEST_CASE("a save keeps the file's attributes")
{
    const struct
    {
        const char *name;
        bool exists;
        DWORD attributes;
    } rows[] = {
        {"hidden", true, FILE_ATTRIBUTE_HIDDEN},
        {"hidden and system", true, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {"none", true, 0},
        {"no file before: a new one has none", false, 0},
        // Last, as a file system that cannot keep it ends the rows.
        {"left out of the search index", true, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const AttributedFolder folder;
            if (row.exists) {
                writeBytes(folder.dataFile(), kPreviousBytes);
                REQUIRE(::SetFileAttributesW(folder.dataFile().c_str(), row.attributes | FILE_ATTRIBUTE_ARCHIVE));
                if (attributesOf(folder.dataFile()) != row.attributes)
                    return notRunHere("this file system does not keep such an attribute");
            }

            DataFile file(ProgramFolder::at(folder.path()));
            CHECK(loadAndSave(file, 2));
            CHECK(readBytes(folder.dataFile()) == savedBytes(2));
            CHECK(attributesOf(folder.dataFile()) == row.attributes);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

// As every change marks a file for the next backup, whatever the old one had.
TEST_CASE("a saved file is marked for backup")
{
    const AttributedFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    REQUIRE(::SetFileAttributesW(folder.dataFile().c_str(), FILE_ATTRIBUTE_NORMAL));
    if (::GetFileAttributesW(folder.dataFile().c_str()) & FILE_ATTRIBUTE_ARCHIVE)
        return notRunHere("this file system marks every file for backup");

    DataFile file(ProgramFolder::at(folder.path()));
    CHECK(loadAndSave(file, 2));
    CHECK((::GetFileAttributesW(folder.dataFile().c_str()) & FILE_ATTRIBUTE_ARCHIVE) != 0);
}

namespace {

// This user's SID as SDDL writes it ("S-1-5-21-...").
std::wstring ownSid()
{
    HANDLE token = nullptr;
    REQUIRE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    const bool found = ::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
    ::CloseHandle(token);
    REQUIRE(found);
    wchar_t *text = nullptr;
    REQUIRE(::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer)->User.Sid, &text));
    const std::wstring sid(text);
    ::LocalFree(text);
    return sid;
}

// The DACL in SDDL, "ME" standing for this user.
bool setDacl(const std::filesystem::path &path, std::wstring sddl)
{
    for (std::size_t at; (at = sddl.find(L"ME")) != std::wstring::npos;)
        sddl.replace(at, 2, ownSid());
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &made, nullptr))
        return false;
    const std::unique_ptr<void, decltype(&::LocalFree)> descriptor(made, &::LocalFree);
    return ::SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.get());
}

std::optional<LONGLONG> creationTimeOf(const std::filesystem::path &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return (LONGLONG(data.ftCreationTime.dwHighDateTime) << 32) | data.ftCreationTime.dwLowDateTime;
}

} // namespace

// Who may read and write the list stays as it was: the new file is not left
// with what any new file in the folder would get.
TEST_CASE("a save keeps the file's DACL")
{
    const struct
    {
        const char *name;
        const wchar_t *dacl;
    } rows[] = {
        {"protected, this user writing, everyone reading", L"D:P(A;;FA;;;ME)(A;;FR;;;WD)"},
        {"protected, this user and all users writing", L"D:P(A;;FA;;;ME)(A;;FA;;;BU)"},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const AttributedFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            REQUIRE(setDacl(folder.dataFile(), row.dacl));
            const std::string before = daclOf(folder.dataFile());
            REQUIRE(!before.empty());
            const AttributedFolder other;
            writeBytes(other.dataFile(), kPreviousBytes);
            if (daclOf(other.dataFile()) == before)
                return notRunHere("a new file here gets that DACL anyway");

            DataFile file(ProgramFolder::at(folder.path()));
            CHECK(loadAndSave(file, 2));
            CHECK(readBytes(folder.dataFile()) == savedBytes(2));
            CHECK(daclOf(folder.dataFile()) == before);
        }
    }
}

TEST_CASE("a save keeps the file's creation time")
{
    const AttributedFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    // 1 January 2001, long before any file of the run was made.
    const LONGLONG created = 126227808000000000;
    {
        const FileHandle old(::CreateFileW(folder.dataFile().c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
        const FILETIME time = {DWORD(created), DWORD(created >> 32)};
        REQUIRE(::SetFileTime(old.get(), &time, nullptr, nullptr));
    }
    if (creationTimeOf(folder.dataFile()) != created)
        return notRunHere("this file system does not keep a creation time");

    DataFile file(ProgramFolder::at(folder.path()));
    CHECK(loadAndSave(file, 2));
    CHECK(creationTimeOf(folder.dataFile()) == created);
}

// Where the new file cannot take the old one's DACL, the save writes the old
// file in place; what decides is the real call's refusal, for want of the
// right on either handle.
TEST_CASE("the DACL goes to the new file only where this user may read it and set it")
{
    const struct
    {
        const char *name;
        DWORD oldFileAccess;
        DWORD newFileAccess;
        bool copied;
    } rows[] = {
        {"read and set", READ_CONTROL, WRITE_DAC | READ_CONTROL, true},
        {"the old file's not readable", FILE_READ_ATTRIBUTES, WRITE_DAC | READ_CONTROL, false},
        {"the new file's not to be set", READ_CONTROL, READ_CONTROL, false},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const AttributedFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            REQUIRE(setDacl(folder.dataFile(), L"D:P(A;;FA;;;ME)(A;;FR;;;WD)"));
            const std::filesystem::path newFile = folder.path() / "nuevo.txt";
            writeBytes(newFile, kPreviousBytes);
            REQUIRE(setDacl(newFile, L"D:P(A;;FA;;;ME)"));
            const std::string newFilesOwn = daclOf(newFile);
            if (daclOf(folder.dataFile()) == newFilesOwn)
                return notRunHere("this file system does not keep such a DACL");

            bool copied = false;
            {
                const FileHandle from(::CreateFileW(folder.dataFile().c_str(), row.oldFileAccess, 0, nullptr,
                                                    OPEN_EXISTING, 0, nullptr));
                const FileHandle to(
                    ::CreateFileW(newFile.c_str(), row.newFileAccess, 0, nullptr, OPEN_EXISTING, 0, nullptr));
                REQUIRE(from);
                REQUIRE(to);
                copied = copyDacl(from.get(), to.get());
            }
            CHECK(copied == row.copied);
            CHECK(daclOf(newFile) == (row.copied ? daclOf(folder.dataFile()) : newFilesOwn));
        }
    }
}
