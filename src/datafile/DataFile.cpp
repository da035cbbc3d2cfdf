#include "DataFile.h"

#include "DataFilePath.h"
#include "FieldReader.h"
#include "OpenFile.h"
#include "RecordFormat.h"
#include "StepFailed.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kWriteBufferSize = 64 * 1024;
constexpr int kMostLinksFollowed = 40;
constexpr int kMostTemporaryNamesTried = 100;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// A save replaces what the link points to, so that the link stays a link.
fs::path followLinks(fs::path path)
{
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(path, error))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            throw StepFailed("cannot follow the link to the data file");
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw StepFailed("the link to the data file goes round in a circle");
}

std::string randomSuffix()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char &letter : suffix)
        letter = kLetters[pick(device)];
    return suffix;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

class DataFile::Reading
{
public:
    explicit Reading(const fs::path &path)
        : source(path)
        , reader(source)
    {}

    FileByteSource source;
    FieldReader reader;
};

// The new file is written through its descriptor only. Until it takes the
// data file's place it has no name (O_TMPFILE), or where the file system has
// no unnamed files, a name only this user can open; so no other user can swap
// it for a link, and a kill leaves nothing behind or at most a private file.
class DataFile::Writing
{
public:
    explicit Writing(const fs::path &dataFile)
    {
        const fs::path target = followLinks(dataFile);
        name_ = target.filename().string();
        folder_ = FileDescriptor(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder_)
            throw StepFailed("cannot open the data file's folder");
        checkReplaceable();
        createTemporary();
    }

    ~Writing()
    {
        if (!temporaryName_.empty())
            ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
    }

    Writing(const Writing &) = delete;
    Writing &operator=(const Writing &) = delete;

    void writeRecord(const Record &record)
    {
        if (failed_)
            throw StepFailed("an earlier write to the data file failed");
        const std::size_t kept = pending_.size();
        try {
            failingAsStep([&] { appendRecord(pending_, record); });
        } catch (const StepFailed &) {
            pending_.resize(kept);
            failed_ = true;
            throw;
        }
        if (pending_.size() >= kWriteBufferSize && !writePending()) {
            failed_ = true;
            throw StepFailed("cannot write the data file");
        }
    }

    bool commit()
    {
        if (failed_ || !writePending() || ::fsync(file_.get()) != 0 || !takeOldFilesOwnerAndMode())
            return false;
        if (!putInPlace())
            return false;
        // Without it a power cut just after the save can bring the old file back.
        if (::fsync(folder_.get()) != 0)
            return false;
        return isAtTheName();
    }

private:
    // Only a regular file that this user could write in place is replaced;
    // root too keeps a file that has no write bit at all.
    void checkReplaceable()
    {
        struct stat status = {};
        if (::fstatat(folder_.get(), name_.c_str(), &status, 0) != 0) {
            if (errno != ENOENT)
                throw StepFailed("cannot look at the data file");
            newFileMode_ = 0666 & ~currentUmask();
            return;
        }
        if (!S_ISREG(status.st_mode))
            throw StepFailed("the data file is not a regular file");
        if ((status.st_mode & kWriteBits) == 0
            || ::faccessat(folder_.get(), name_.c_str(), W_OK, AT_EACCESS) != 0)
            throw StepFailed("this user may not write the data file");
        old_ = status;
        newFileMode_ = status.st_mode & 07777;
    }

    void createTemporary()
    {
        file_ = FileDescriptor(::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
        if (file_)
            return;
        if (errno != EOPNOTSUPP && errno != EISDIR)
            throw StepFailed("cannot create a new data file");
        for (int tried = 0; tried < kMostTemporaryNamesTried; ++tried) {
            const std::string name = temporaryName();
            file_ = FileDescriptor(::openat(folder_.get(), name.c_str(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (file_) {
                temporaryName_ = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        throw StepFailed("cannot create a new data file");
    }

    std::string temporaryName() const { return "." + name_ + "." + randomSuffix(); }

    bool writePending()
    {
        const bool written = writeFully(file_.get(), pending_.data(), pending_.size());
        pending_.clear();
        return written;
    }

    // Set only now, so that a named temporary stays private while it is
    // written. A file whose owner cannot be kept is not taken over.
    bool takeOldFilesOwnerAndMode()
    {
        if (old_ && (old_->st_uid != ::geteuid() || old_->st_gid != ::getegid())
            && ::fchown(file_.get(), old_->st_uid, old_->st_gid) != 0)
            return false;
        return ::fchmod(file_.get(), newFileMode_) == 0;
    }

    bool putInPlace()
    {
        if (temporaryName_.empty() && !linkUnnamedFile())
            return false;
        if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str()) != 0)
            return false;
        temporaryName_.clear();
        return true;
    }

    bool linkUnnamedFile()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
        for (int tried = 0; tried < kMostTemporaryNamesTried; ++tried) {
            const std::string name = temporaryName();
            if (::linkat(AT_FDCWD, self.c_str(), folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temporaryName_ = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Between the link and the rename another user who may write the folder
    // could have put something else at the temporary name.
    bool isAtTheName() const
    {
        struct stat written = {};
        struct stat atTheName = {};
        return ::fstat(file_.get(), &written) == 0
            && ::fstatat(folder_.get(), name_.c_str(), &atTheName, AT_SYMLINK_NOFOLLOW) == 0
            && written.st_dev == atTheName.st_dev && written.st_ino == atTheName.st_ino;
    }

    FileDescriptor folder_;
    std::string name_;
    std::optional<struct stat> old_;
    mode_t newFileMode_ = 0600;
    FileDescriptor file_;
    // Empty while the new file has no name.
    std::string temporaryName_;
    std::string pending_;
    bool failed_ = false;
};

DataFile::DataFile(fs::path executableDirectory)
    : executableDirectory_(std::move(executableDirectory))
{
}

DataFile::~DataFile() = default;

void DataFile::OpenDataFileForReading()
{
    reading_.reset();
    writing_.reset();
    reading_ = failingAsStep([this] { return std::make_unique<Reading>(dataFilePath()); });
}

bool DataFile::AtEndOfDataFile()
{
    return !reading_ || reading_->reader.atEnd();
}

void DataFile::ReadRecord(Record &record)
{
    if (!reading_)
        throw StepFailed("the data file is not open for reading");
    failingAsStep([&] { reading_->reader.readRecord(record); });
}

int DataFile::FieldsReadOfRecord() const
{
    return reading_ ? reading_->reader.fieldsReadOfRecord() : 0;
}

fs::path DataFile::dataFilePath() const
{
    // A folder that was not found, or one relative to wherever the program
    // was started, would make the current folder play a part.
    if (!executableDirectory_.is_absolute())
        throw StepFailed("the program's folder is unknown");
    return DataFilePath(executableDirectory_);
}

void DataFile::OpenDataFileForWriting()
{
    reading_.reset();
    writing_.reset();
    writing_ = failingAsStep([this] { return std::make_unique<Writing>(dataFilePath()); });
}

void DataFile::WriteRecord(const Record &record)
{
    if (!writing_)
        throw StepFailed("the data file is not open for writing");
    writing_->writeRecord(record);
}

void DataFile::AbandonSave()
{
    writing_.reset();
}

bool DataFile::CloseDataFile()
{
    reading_.reset();
    if (!writing_)
        return true;
    const bool replaced = writing_->commit();
    writing_.reset();
    return replaced;
}
