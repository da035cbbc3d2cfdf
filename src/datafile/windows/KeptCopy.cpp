// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "KeptCopy.h"

#include "datafile/StepFailed.h"

#include <aclapi.h>
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <sddl.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps a data file's old bytes in a folder this user owns, under the local application data. The
// constructor makes and checks the folder, stops if a copy of that name is already there, fills a
// partial file, and renames it once it is whole and flushed. discard removes the copy, so one that
// findKeptCopy still meets comes from a save that did not end. The search finds it only under the
// very name the copy was made with.
constexpr DWORD kCopyChunkSize = 64 * 1024;
constexpr wchar_t kPartialSuffix[] = L".partial";

using LocalMemory = std::unique_ptr<void, decltype(&::LocalFree)>;

// Absolute only; empty where the variable is not.
fs::path copiesFolder()
{
    std::wstring base(MAX_PATH, L'\0');
    DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", base.data(), static_cast<DWORD>(base.size()));
    // When the buffer is too small, the call returns the size needed with the closing null; when
    // it fits, the length without it. A value of 300 characters thus gives 301 first, then 300 in
    // a buffer of 301.
    if (length >= base.size()) {
        base.resize(length);
        length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", base.data(), static_cast<DWORD>(base.size()));
    }
    // Zero means unset or empty; a length still too large means that the variable grew between the
    // two calls.
    if (length == 0 || length >= base.size())
        return {};
    base.resize(length);
    const fs::path path(base);
    return path.is_absolute() ? path / L"pares" : fs::path();
}

std::string utf8(const std::wstring &text)
{
    // The first call only measures and the second fills. The length is passed in, so no closing
    // null is counted.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    return bytes;
}

// This user's SID in a token's own buffer.
std::vector<BYTE> thisUser()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        throw StepFailed("cannot tell who runs the program");
    // The SID lies behind the TOKEN_USER in the same buffer, so there is room for the longest one.
    // The structure points into that buffer: the vector may be moved, but a copy would still point
    // into the first one.
    std::vector<BYTE> user(sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE);
    DWORD size = 0;
    const bool found = ::GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size);
    ::CloseHandle(token);
    if (!found)
        throw StepFailed("cannot tell who runs the program");
    return user;
}

PSID sidOf(std::vector<BYTE> &user)
{
    return reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid;
}

// Made so that only this user may open it, whatever its folder lets others do.
LocalMemory onlyThisUser(std::vector<BYTE> &user, const wchar_t *inheritance)
{
    wchar_t *sid = nullptr;
    if (!::ConvertSidToStringSidW(sidOf(user), &sid))
        throw StepFailed("cannot tell who runs the program");
    // With OICI the text reads D:P(A;OICI;FA;;;SID). P keeps out entries inherited from the folder
    // above, the one entry gives this user full access, and OICI passes it on to files and folders
    // made inside.
    const std::wstring sddl = std::wstring(L"D:P(A;") + inheritance + L";FA;;;" + sid + L")";
    ::LocalFree(sid);
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &made, nullptr))
        throw StepFailed("cannot make a file of this user's own");
    return {made, &::LocalFree};
}

// Only a folder of this user's own, and no link, holds copies; anything else
// at its name is left alone. Held open without sharing its deletion, so that
// it is not swapped while the copy is made in it.
FileHandle openCopiesFolder(const fs::path &folder)
{
    // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS. FILE_FLAG_OPEN_REPARSE_POINT opens a
    // link itself rather than its target, so that the attributes below show it and it is refused.
    FileHandle opened(::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    FILE_BASIC_INFO basic = {};
    if (!opened || !::GetFileInformationByHandleEx(opened.get(), FileBasicInfo, &basic, sizeof basic)
        || (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0
        || (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return {};
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR found = nullptr;
    if (::GetSecurityInfo(opened.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                          nullptr, &found)
        != ERROR_SUCCESS)
        return {};
    const LocalMemory descriptor(found, &::LocalFree);
    std::vector<BYTE> user = thisUser();
    // owner points into descriptor and the other SID into user, so both must still be alive here.
    return ::EqualSid(owner, sidOf(user)) ? std::move(opened) : FileHandle();
}

bool copyBytes(HANDLE from, HANDLE to)
{
    std::vector<char> bytes(kCopyChunkSize);
    for (ULONGLONG offset = 0;;) {
        // Each read names its own offset, so it does not matter how far the old file was read
        // before. A file of 150000 bytes comes as 65536, 65536 and 18928; the read at 150000 then
        // fails with ERROR_HANDLE_EOF, which is success here.
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD length = 0;
        if (!::ReadFile(from, bytes.data(), kCopyChunkSize, &length, &at))
            return ::GetLastError() == ERROR_HANDLE_EOF;
        if (length == 0)
            return true;
        DWORD written = 0;
        if (!::WriteFile(to, bytes.data(), length, &written, nullptr) || written != length)
            return false;
        offset += length;
    }
}

// The copy takes its name only once it holds all the old bytes, so that a
// start never names one cut short; never over another copy.
bool nameWhole(HANDLE copy, const fs::path &path)
{
    const std::wstring &name = path.native();
    // The structure ends in the name, so the buffer is sized for both and a closing null, which
    // the zeroed vector supplies. FileNameLength counts bytes without that null: 20 for a name of
    // 10 characters.
    std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + (name.size() + 1) * sizeof(wchar_t));
    auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    return ::SetFileInformationByHandle(copy, FileRenameInfo, rename, static_cast<DWORD>(buffer.size()));
}

} // namespace

KeptCopy::KeptCopy(const std::wstring &name, HANDLE oldFile)
{
    const fs::path folder = copiesFolder();
    std::vector<BYTE> user = thisUser();
    const LocalMemory folderSecurity = onlyThisUser(user, L"OICI");
    SECURITY_ATTRIBUTES folderAttributes = {sizeof folderAttributes, folderSecurity.get(), FALSE};
    // The result is not looked at, since the folder is often there already; openCopiesFolder
    // decides whether it will do.
    if (!folder.empty())
        ::CreateDirectoryW(folder.c_str(), &folderAttributes);
    const FileHandle copies = folder.empty() ? FileHandle() : openCopiesFolder(folder);
    if (!copies)
        throw StepFailed("cannot make a folder of this user's own to keep the data file's old bytes in");
    const fs::path path = folder / name;
    path_ = utf8(path.native());
    // This look gives the user a message with the path; a name taken after it still makes
    // nameWhole fail.
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        throw StepFailed("a save that did not end kept the data file's old bytes in " + path_);
    // What a kill while the copy was made left, which no start takes for one.
    const fs::path partial = folder / (name + kPartialSuffix);
    ::DeleteFileW(partial.c_str());
    const LocalMemory copySecurity = onlyThisUser(user, L"");
    SECURITY_ATTRIBUTES copyAttributes = {sizeof copyAttributes, copySecurity.get(), FALSE};
    // DELETE access is what lets the copy be renamed and removed through this handle. CREATE_NEW
    // fails if anything still has the partial name.
    copy_ = FileHandle(::CreateFileW(partial.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                     &copyAttributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                     nullptr));
    if (!copy_)
        throw StepFailed("cannot keep the data file's old bytes");
    // The order matters: flushed before it is named, a copy under its whole name has its bytes on
    // the disk even after a power cut.
    if (!copyBytes(oldFile, copy_.get()) || !::FlushFileBuffers(copy_.get()) || !nameWhole(copy_.get(), path)) {
        discard();
        throw StepFailed("cannot keep the data file's old bytes");
    }
}

// Through its handle, so that only the copy made here goes.
void KeptCopy::discard()
{
    // This only marks the file, which goes when its last handle is closed, hence the close right
    // after.
    FILE_DISPOSITION_INFO disposition = {TRUE};
    ::SetFileInformationByHandle(copy_.get(), FileDispositionInfo, &disposition, sizeof disposition);
    copy_.close();
}

std::wstring keptCopyName(const std::string &folderIdentity, const std::wstring &name)
{
    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring copy;
    for (const char octet : folderIdentity) {
        // Folder identity "1:2" and name "list.txt" give "313a32-list.txt", so equal names in
        // different folders stay apart and no byte of the identity is unfit for a file name. The
        // cast keeps bytes above 0x7F from becoming negative indexes.
        copy.push_back(kDigits[static_cast<unsigned char>(octet) >> 4]);
        copy.push_back(kDigits[static_cast<unsigned char>(octet) & 0xF]);
    }
    return copy + L"-" + name;
}

std::optional<std::string> findKeptCopy(const std::wstring &name)
{
    const fs::path folder = copiesFolder();
    if (folder.empty() || !openCopiesFolder(folder))
        return std::nullopt;
    const fs::path path = folder / name;
    // Access to the attributes is enough to learn that a regular file is there; its bytes are not
    // read.
    const FileHandle copy = openRegularFile(path, FILE_READ_ATTRIBUTES);
    if (!copy)
        return std::nullopt;
    return utf8(path.native());
}
