#include "datafile/PlatformFiles.h"

#include "FileHandle.h"
#include "datafile/DataFilePath.h"
#include "datafile/StepFailed.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// What the new file takes of the old one's attributes; ReplaceFileW keeps its
// security, streams and creation time. A file just written is marked for
// backup (archive) whatever the old one had, as every write on Windows marks it.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The new file, written through its handle under the one name
// ".Datos.txt.saving" beside the data file, so that a kill leaves at most that
// name, which the next save takes back.
class WindowsNewDataFile final : public NewDataFile
{
public:
    // Throws StepFailed unless the data file is missing, or is a regular file
    // this user could write in place and not marked read-only.
    WindowsNewDataFile(fs::path dataFile, bool exists);
    ~WindowsNewDataFile() override;
    WindowsNewDataFile(const WindowsNewDataFile &) = delete;
    WindowsNewDataFile &operator=(const WindowsNewDataFile &) = delete;

    void commit(std::string_view bytes) override;

private:
    void write(std::string_view bytes);
    void checkReplaceable();
    void removeLeftover();
    void createTemporary();
    void putInPlace();
    void requireAtTheName() const;

    fs::path path_;
    fs::path temporary_;
    bool replacing_;
    // Held open until the new file takes its place, sharing everything, so
    // that no program can lock it in the meantime and make the replacing fail.
    FileHandle oldFile_;
    DWORD attributes_ = FILE_ATTRIBUTE_ARCHIVE;
    FileHandle file_;
    FileIdentity written_;
    bool named_ = false;
};

WindowsNewDataFile::WindowsNewDataFile(fs::path dataFile, bool exists)
    : path_(std::move(dataFile))
    , temporary_(path_.parent_path() / (L"." + path_.filename().native() + L".saving"))
    , replacing_(exists)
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

void WindowsNewDataFile::commit(std::string_view bytes)
{
    write(bytes);
    FILE_BASIC_INFO basic = {};
    basic.FileAttributes = attributes_;
    if (!::SetFileInformationByHandle(file_.get(), FileBasicInfo, &basic, sizeof basic))
        throw StepFailed("cannot keep the data file's attributes");
    if (!::FlushFileBuffers(file_.get()))
        throw StepFailed("cannot bring the new data file to the disk");
    const std::optional<FileIdentity> written = identityOf(file_.get());
    if (!written)
        throw StepFailed("cannot tell which file the new data file is");
    written_ = *written;
    // ReplaceFileW opens the new file with no sharing.
    file_.close();
    putInPlace();
    requireAtTheName();
}

// Only a regular file that this user could write in place is replaced, and
// never one marked read-only, which no one may write, administrators included.
void WindowsNewDataFile::checkReplaceable()
{
    oldFile_ = openRegularFile(path_, FILE_WRITE_DATA | DELETE | FILE_READ_ATTRIBUTES);
    if (!oldFile_)
        throw StepFailed("the data file is no regular file this user may write and replace");
    FILE_BASIC_INFO basic = {};
    if (!::GetFileInformationByHandleEx(oldFile_.get(), FileBasicInfo, &basic, sizeof basic))
        throw StepFailed("cannot look at the data file");
    if (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)
        throw StepFailed("the data file is marked read-only");
    attributes_ |= basic.FileAttributes & kKeptAttributes;
}

// What a save killed before it put its file in place left behind.
void WindowsNewDataFile::removeLeftover()
{
    if (!::DeleteFileW(temporary_.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        throw StepFailed("cannot remove what an earlier save left");
}

// It gets what any new file in the folder gets, as a file that replaces none
// keeps; one that replaces a file gets that file's security from ReplaceFileW.
void WindowsNewDataFile::createTemporary()
{
    // No sharing, and the name taken as it stands: no one else opens it while
    // it is written, and nothing planted at its name is followed.
    file_ = FileHandle(::CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file_)
        throw StepFailed("cannot create a new data file");
    named_ = true;
}

void WindowsNewDataFile::putInPlace()
{
    // Without the replace flag, so that a file that appeared since is kept.
    if (!replacing_) {
        if (!::MoveFileExW(temporary_.c_str(), path_.c_str(), MOVEFILE_WRITE_THROUGH))
            throw StepFailed("cannot put the new data file in place");
        named_ = false;
        return;
    }
    if (::ReplaceFileW(path_.c_str(), temporary_.c_str(), nullptr, 0, nullptr, nullptr)) {
        named_ = false;
        return;
    }
    // These two leave the old file away from its name and the new one at its
    // own, which now holds the only copy: it is kept, and moved there.
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        named_ = false;
        if (::MoveFileExW(temporary_.c_str(), path_.c_str(), MOVEFILE_WRITE_THROUGH))
            return;
    }
    throw StepFailed("cannot put the new data file in the old one's place");
}

// Between the closing of the new file and its move another user who may write
// the folder could have put something else at the temporary name. The flush
// brings the move to the disk, which ReplaceFileW does not wait for.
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
    WindowsDataFilePlace(fs::path path, bool exists)
        : path_(std::move(path))
        , exists_(exists)
    {}

    bool exists() const override { return exists_; }

    std::unique_ptr<ByteSource> openForReading() override
    {
        FileHandle file = openRegularFile(path_, GENERIC_READ);
        if (!file)
            throw StepFailed("cannot open the data file for reading");
        return std::make_unique<FileByteSource>(std::move(file));
    }

    // Windows saves never write the file in place.
    std::optional<std::string> keptCopy() const override { return std::nullopt; }

    std::unique_ptr<NewDataFile> createNewFile() override
    {
        return std::make_unique<WindowsNewDataFile>(std::move(path_), exists_);
    }

private:
    fs::path path_;
    bool exists_;
};

} // namespace

// The folders on the way are not looked at: the data file lies beside the
// running executable, which is open, and Windows renames no folder above an
// open file, so none of them can be swapped for a link.
std::unique_ptr<DataFilePlace> findDataFile(const ProgramFolder &folder)
{
    const fs::path path = DataFilePath(folder.path());
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return std::make_unique<WindowsDataFilePlace>(path, true);
    if (::GetLastError() != ERROR_FILE_NOT_FOUND)
        throw StepFailed("cannot reach the data file's folder");
    return std::make_unique<WindowsDataFilePlace>(path, false);
}
