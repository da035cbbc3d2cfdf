#include "NewDataFile.h"

#include "FileAttributes.h"
#include "datafile/StepFailed.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

PosixNewDataFile::PosixNewDataFile(FilePlace dataFile)
    : folder_(::openat(dataFile.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    , name_(std::move(dataFile.name))
    , temporaryName_("." + name_ + ".saving")
{
    if (!folder_)
        throw StepFailed("cannot open the data file's folder");
    checkReplaceable();
    // An append-only folder takes a new name but never lets it go again, so
    // nothing is named there that could not be renamed.
    if (refusesRenames(folder_.get()))
        throw StepFailed("the data file's folder allows no rename");
    createTemporary();
}

PosixNewDataFile::~PosixNewDataFile()
{
    if (named_)
        ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
}

void PosixNewDataFile::write(std::string_view bytes)
{
    if (!writeFully(file_.get(), bytes.data(), bytes.size()))
        throw StepFailed("cannot write the data file");
}

void PosixNewDataFile::commit()
{
    if (::fsync(file_.get()) != 0)
        throw StepFailed("cannot write the data file");
    takeOldFilesOwnerAndAttributes();
    putInPlace();
    // Without it a power cut just after the save can bring the old file back.
    if (::fsync(folder_.get()) != 0)
        throw StepFailed("cannot bring the data file's folder to the disk");
    requireAtTheName();
}

// Only a regular file that this user could write in place is replaced; root
// too keeps a file that has no write bit at all. Nothing is named where the
// rename would then be refused.
void PosixNewDataFile::checkReplaceable()
{
    struct stat status = {};
    if (::fstatat(folder_.get(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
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
    oldFile_ = openRegularFileAt(folder_.get(), name_);
    if (!oldFile_)
        throw StepFailed("cannot open the data file to keep its attributes");
    if (refusesRenames(oldFile_.get()))
        throw StepFailed("the data file is marked append-only or immutable");
    old_ = status;
    newFileMode_ = status.st_mode & 07777;
}

void PosixNewDataFile::createTemporary()
{
    file_ = FileDescriptor(::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (file_)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR)
        throw StepFailed("cannot create a new data file");
    removeLeftover();
    file_ = FileDescriptor(::openat(folder_.get(), temporaryName_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file_)
        throw StepFailed("cannot create a new data file");
    named_ = true;
}

// What a save killed between naming its file and the rename left behind.
void PosixNewDataFile::removeLeftover()
{
    if (::unlinkat(folder_.get(), temporaryName_.c_str(), 0) != 0 && errno != ENOENT)
        throw StepFailed("cannot remove what an earlier save left");
}

// Set only now, so that a named temporary stays private while it is written.
// A file whose owner and group cannot be kept is not taken over. The mode
// goes before the ACL, whose mask it would otherwise set from the group bits.
void PosixNewDataFile::takeOldFilesOwnerAndAttributes()
{
    if (old_ && (old_->st_uid != ::geteuid() || old_->st_gid != ::getegid())
        && ::fchown(file_.get(), old_->st_uid, old_->st_gid) != 0)
        throw StepFailed("cannot keep the data file's owner and group");
    if (::fchmod(file_.get(), newFileMode_) != 0)
        throw StepFailed("cannot keep the data file's mode");
    if (oldFile_)
        copyExtendedAttributes(oldFile_.get(), file_.get());
}

void PosixNewDataFile::putInPlace()
{
    if (!named_)
        nameUnnamedFile();
    if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str()) != 0)
        throw StepFailed("cannot put the new data file in the old one's place");
    named_ = false;
}

void PosixNewDataFile::nameUnnamedFile()
{
    removeLeftover();
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    if (::linkat(AT_FDCWD, self.c_str(), folder_.get(), temporaryName_.c_str(), AT_SYMLINK_FOLLOW) != 0)
        throw StepFailed("cannot name the new data file");
    named_ = true;
}

// Between the naming and the rename another user who may write the folder
// could have put something else at the temporary name.
void PosixNewDataFile::requireAtTheName() const
{
    struct stat written = {};
    struct stat atTheName = {};
    if (::fstat(file_.get(), &written) != 0
        || ::fstatat(folder_.get(), name_.c_str(), &atTheName, AT_SYMLINK_NOFOLLOW) != 0
        || written.st_dev != atTheName.st_dev || written.st_ino != atTheName.st_ino)
        throw StepFailed("the file at the data file's name is not the one saved");
}
