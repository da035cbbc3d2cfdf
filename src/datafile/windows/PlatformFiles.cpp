// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/PlatformFiles.h"

#include "FileHandle.h"
#include "FileSecurity.h"
#include "KeptCopy.h"
#include "WriteInPlace.h"
#include "datafile/DataFilePath.h"
#include "datafile/StepFailed.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the new file takes of the old one's attributes besides its security and
// creation time. A file just written is marked for backup (archive) whatever
// the old one had, as every write on Windows marks it.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// What a write in place needs of the old file: its bytes, to keep them, and
// the right to write them.
constexpr DWORD kInPlaceAccess = FILE_READ_DATA | FILE_WRITE_DATA | FILE_READ_ATTRIBUTES;
// What a replacing needs besides: its deletion, and its security to copy.
constexpr DWORD kReplacingAccess = kInPlaceAccess | DELETE | READ_CONTROL;
// Windows 10 1709's class of the rename that takes POSIX semantics, which
// Debian's MinGW headers name only for a later Windows.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// The new file, written through its handle under the one name
// ".Datos.txt.saving" beside the data file, so that a kill leaves at most that
// name, which the next save takes back. Where the new file cannot take the old
// one's DACL (a co-writer who may not read it, or may not replace the file),
// the old file is written in place instead.
class WindowsNewDataFile final : public NewDataFile
{
public:
    // Throws StepFailed unless the data file is missing, or is a regular file
    // this user could write in place and not marked read-only. copyName names
    // the copy of the old bytes that a write in place keeps.
    WindowsNewDataFile(fs::path dataFile, bool exists, std::wstring copyName);
    ~WindowsNewDataFile() override;
    WindowsNewDataFile(const WindowsNewDataFile &) = delete;
    WindowsNewDataFile &operator=(const WindowsNewDataFile &) = delete;

    void commit(std::string_view bytes) override;

private:
    void write(std::string_view bytes);
    void checkReplaceable();
    void removeLeftover();
    void createTemporary();
    bool renameOverTheOldFile();
    void putInPlace();
    void requireAtTheName() const;

    fs::path path_;
    fs::path temporary_;
    bool replacing_;
    std::wstring copyName_;
    // False where the old file opened only for a write in place.
    bool replaceable_ = true;
    // Held open until the new file takes its place, sharing everything, so
    // that no program can lock it in the meantime and make the replacing fail.
    FileHandle oldFile_;
    DWORD attributes_ = FILE_ATTRIBUTE_ARCHIVE;
    LARGE_INTEGER creationTime_ = {};
    FileHandle file_;
    FileIdentity written_;
    bool named_ = false;
};

WindowsNewDataFile::WindowsNewDataFile(fs::path dataFile, bool exists, std::wstring copyName)
    : path_(std::move(dataFile))
    , temporary_(path_.parent_path() / (L"." + path_.filename().native() + L".saving"))
    , replacing_(exists)
    , copyName_(std::move(copyName))
{
    if (replacing_)
        checkReplaceable();
    removeLeftover();
    createTemporary();
}

WindowsNewDataFile::~WindowsNewDataFile()
{
    file_.close();
    if (named_)
        ::DeleteFileW(temporary_.c_str());
}

void WindowsNewDataFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file_.get(), bytes.data(), size, &written, nullptr) || written == 0)
            throw StepFailed("cannot write the data file");
        bytes.remove_prefix(written);
    }
}

// The DACL goes first, as it decides between replacing and writing in place.
// The owner becomes this user, as with every program that saves by replacing.
void WindowsNewDataFile::commit(std::string_view bytes)
{
    if (replacing_ && !(replaceable_ && copyDacl(oldFile_.get(), file_.get())))
        return writeInPlace(oldFile_.get(), copyName_, bytes);
    write(bytes);
    // A creation time of zero leaves the new file's own.
    FILE_BASIC_INFO basic = {};
    basic.CreationTime = creationTime_;
    basic.FileAttributes = attributes_;
    if (!::SetFileInformationByHandle(file_.get(), FileBasicInfo, &basic, sizeof basic))
        throw StepFailed("cannot keep the data file's attributes");
    if (!::FlushFileBuffers(file_.get()))
        throw StepFailed("cannot bring the new data file to the disk");
    const std::optional<FileIdentity> written = identityOf(file_.get());
    if (!written)
        throw StepFailed("cannot tell which file the new data file is");
    written_ = *written;
    putInPlace();
    file_.close();
    requireAtTheName();
}

// Only a regular file that this user could write in place is replaced, and
// never one marked read-only, which no one may write, administrators included.
void WindowsNewDataFile::checkReplaceable()
{
    oldFile_ = openRegularFile(path_, kReplacingAccess);
    if (!oldFile_ && ::GetLastError() == ERROR_ACCESS_DENIED) {
        oldFile_ = openRegularFile(path_, kInPlaceAccess);
        replaceable_ = false;
    }
    if (!oldFile_)
        throw StepFailed("the data file is no regular file this user may write");
    FILE_BASIC_INFO basic = {};
    if (!::GetFileInformationByHandleEx(oldFile_.get(), FileBasicInfo, &basic, sizeof basic))
        throw StepFailed("cannot look at the data file");
    if (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)
        throw StepFailed("the data file is marked read-only");
    attributes_ |= basic.FileAttributes & kKeptAttributes;
    creationTime_ = basic.CreationTime;
}

// What a save killed before it put its file in place left behind.
void WindowsNewDataFile::removeLeftover()
{
    if (!::DeleteFileW(temporary_.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        throw StepFailed("cannot remove what an earlier save left");
}

// It gets what any new file in the folder gets, as a file that replaces none
// keeps; one that replaces a file gets that file's DACL before it is renamed.
void WindowsNewDataFile::createTemporary()
{
    // Shared only for the move by name, and the name taken as it stands: no
    // one else reads or writes it while it is written, and nothing planted at
    // its name is followed.
    file_ = FileHandle(::CreateFileW(temporary_.c_str(), GENERIC_WRITE | DELETE | WRITE_DAC | READ_CONTROL,
                                     FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file_)
        throw StepFailed("cannot create a new data file");
    named_ = true;
}

// One rename through the new file's handle, which replaces the old file even
// while it is open; false, with the error set, where Windows does not have it.
bool WindowsNewDataFile::renameOverTheOldFile()
{
    const std::wstring &name = path_.native();
    const std::size_t size = offsetof(FILE_RENAME_INFO, FileName) + (name.size() + 1) * sizeof(wchar_t);
    std::vector<std::byte> buffer(size);
    auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    return ::SetFileInformationByHandle(file_.get(), kFileRenameInfoEx, rename, static_cast<DWORD>(size));
}

// One rename, so that a kill at any moment leaves the old file or the new one
// at the name. A link at the name is itself replaced, and what it pointed to
// stays as it was.
void WindowsNewDataFile::putInPlace()
{
    // Without the replace flag, so that a file that appeared since is kept.
    if (!replacing_) {
        if (!::MoveFileExW(temporary_.c_str(), path_.c_str(), MOVEFILE_WRITE_THROUGH))
            throw StepFailed("cannot put the new data file in place");
        named_ = false;
        return;
    }
    if (renameOverTheOldFile()) {
        named_ = false;
        return;
    }
    // An older Windows, another file system or wine: a rename by name, which
    // replaces no file that is open.
    const DWORD error = ::GetLastError();
    if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION)
        throw StepFailed("cannot put the new data file in the old one's place");
    oldFile_.close();
    if (!::MoveFileExW(temporary_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw StepFailed("cannot put the new data file in the old one's place");
    named_ = false;
}

// A move by name takes whatever stands at the temporary name, where another
// user who may write the folder could have put another file. The flush
// brings the move to the disk, which a rename by handle does not wait for.
void WindowsNewDataFile::requireAtTheName() const
{
    const FileHandle atTheName = openRegularFile(path_, GENERIC_WRITE);
    if (!atTheName || identityOf(atTheName.get()) != written_)
        throw StepFailed("the file at the data file's name is not the one saved");
    if (!::FlushFileBuffers(atTheName.get()))
        throw StepFailed("cannot bring the data file to the disk");
}

class WindowsDataFilePlace final : public DataFilePlace
{
public:
    WindowsDataFilePlace(fs::path path, bool exists, std::wstring copyName)
        : path_(std::move(path))
        , exists_(exists)
        , copyName_(std::move(copyName))
    {}

    bool exists() const override { return exists_; }

    std::unique_ptr<ByteSource> openForReading() override
    {
        FileHandle file = openRegularFile(path_, GENERIC_READ);
        if (!file)
            throw StepFailed("cannot open the data file for reading");
        return std::make_unique<FileByteSource>(std::move(file));
    }

    std::optional<std::string> keptCopy() const override { return findKeptCopy(copyName_); }

    std::unique_ptr<NewDataFile> createNewFile() override
    {
        return std::make_unique<WindowsNewDataFile>(std::move(path_), exists_, copyName_);
    }

private:
    fs::path path_;
    bool exists_;
    std::wstring copyName_;
};

} // namespace

// The folders on the way are not looked at: the data file lies beside the
// running executable, which is open, and Windows renames no folder above an
// open file, so none of them can be swapped for a link.
std::unique_ptr<DataFilePlace> findDataFile(const ProgramFolder &folder)
{
    const fs::path path = DataFilePath(folder.path());
    std::wstring copyName = keptCopyName(folder.identity(), path.filename().native());
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return std::make_unique<WindowsDataFilePlace>(path, true, std::move(copyName));
    if (::GetLastError() != ERROR_FILE_NOT_FOUND)
        throw StepFailed("cannot reach the data file's folder");
    return std::make_unique<WindowsDataFilePlace>(path, false, std::move(copyName));
}
