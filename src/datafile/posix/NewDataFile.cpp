// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "NewDataFile.h"

#include "FileAttributes.h"
#include "KeptCopy.h"
#include "datafile/StepFailed.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// Names tried, with suffixes, before a save gives up on naming its file.
constexpr int kMostNamesTried = 64;

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool sameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string descriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

bool writeFullyAt(int descriptor, std::string_view bytes)
{
    for (off_t offset = 0; !bytes.empty();) {
        const ssize_t length = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(length));
        offset += length;
    }
    return true;
}

} // namespace

PosixNewDataFile::PosixNewDataFile(FilePlace dataFile)
    : folder_(::openat(dataFile.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    , name_(std::move(dataFile.name))
    , temporaryStem_("." + name_ + ".saving")
{
    if (!folder_)
        throw StepFailed("cannot open the data file's folder");
    checkReplaceable();
    // An append-only folder takes a new name but never lets it go again, so
    // nothing is named there that could not be renamed.
    if (refusesRenames(folder_.get()))
        throw StepFailed("the data file's folder allows no rename");
    removeLeftovers();
    createTemporary();
}

PosixNewDataFile::~PosixNewDataFile()
{
    struct stat atTheName = {};
    if (named_ && ::fstatat(folder_.get(), temporaryName_.c_str(), &atTheName, AT_SYMLINK_NOFOLLOW) == 0
        && sameFile(atTheName, written_))
        ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
}

void PosixNewDataFile::commit(std::string_view bytes)
{
    if (old_ && !takesOldFilesOwner())
        return writeInPlace(bytes);
    if (!writeFully(file_.get(), bytes.data(), bytes.size()) || ::fsync(file_.get()) != 0)
        throw StepFailed("cannot write the data file");
    takeOldFilesModeAndAttributes();
    const bool verified = putInPlace();
    // Without it a power cut just after the save can bring the old file back.
    if (::fsync(folder_.get()) != 0)
        throw StepFailed("cannot bring the data file's folder to the disk");
    if (!verified)
        requireAtTheName();
}

// Only a regular file that this user could write in place is replaced; root
// too keeps a file that has no write bit at all. Nothing is named where the
// rename would then be refused. All of it asks the one open file.
void PosixNewDataFile::checkReplaceable()
{
    struct stat status = {};
    if (::fstatat(folder_.get(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            throw StepFailed("cannot look at the data file");
        newFileMode_ = 0666 & ~currentUmask();
        return;
    }
    oldFile_ = openRegularFileAt(folder_.get(), name_);
    if (!oldFile_ || ::fstat(oldFile_.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw StepFailed("the data file is not a regular file");
    if ((status.st_mode & kWriteBits) == 0
        || ::faccessat(oldFile_.get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) != 0)
        throw StepFailed("this user may not write the data file");
    if (refusesRenames(oldFile_.get()))
        throw StepFailed("the data file is marked append-only or immutable");
    old_ = status;
    newFileMode_ = status.st_mode & 07777;
}

// What saves of this user killed before they put their file in place left:
// this user's own regular files of the temporary names, and nothing else.
void PosixNewDataFile::removeLeftovers()
{
    const int listing = ::openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *const entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const std::string_view name(entry->d_name);
        if (name != temporaryStem_ && !name.starts_with(temporaryStem_ + "-"))
            continue;
        struct stat status = {};
        if (::fstatat(folder_.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
            && status.st_uid == ::geteuid())
            ::unlinkat(folder_.get(), entry->d_name, 0);
    }
    ::closedir(entries);
}

void PosixNewDataFile::createTemporary()
{
    file_ = FileDescriptor(::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file_) {
        if (errno != EOPNOTSUPP && errno != EISDIR)
            throw StepFailed("cannot create a new data file");
        nameFreshly([this](const std::string &name) {
            file_ = FileDescriptor(
                ::openat(folder_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            return bool(file_);
        });
    }
    if (::fstat(file_.get(), &written_) != 0)
        throw StepFailed("cannot look at the new data file");
}

// The usual name, or where something stands at it that this user did not
// leave (another user's file, folder or link), a name of its own.
void PosixNewDataFile::nameFreshly(const std::function<bool(const std::string &)> &create)
{
    std::random_device random;
    std::string name = temporaryStem_;
    for (int tried = 0; tried < kMostNamesTried; ++tried) {
        if (create(name)) {
            temporaryName_ = name;
            named_ = true;
            return;
        }
        if (errno != EEXIST)
            break;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(random()));
        name = temporaryStem_ + suffix;
    }
    throw StepFailed("cannot name the new data file");
}

// False when the new file cannot be given them: a list another user owns, or
// of a group this user is not in.
bool PosixNewDataFile::takesOldFilesOwner()
{
    if (written_.st_uid == old_->st_uid && written_.st_gid == old_->st_gid)
        return true;
    if (::fchown(file_.get(), old_->st_uid, old_->st_gid) == 0)
        return true;
    if (errno != EPERM)
        throw StepFailed("cannot keep the data file's owner and group");
    return false;
}

// Set only now, so that a named temporary stays private while it is written.
// The mode goes before the ACL, whose mask it would otherwise set from the
// group bits.
void PosixNewDataFile::takeOldFilesModeAndAttributes()
{
    if (::fchmod(file_.get(), newFileMode_) != 0)
        throw StepFailed("cannot keep the data file's mode");
    if (oldFile_)
        copyExtendedAttributes(oldFile_.get(), file_.get());
}

// The new file takes the name only over the file checked: the two are
// exchanged, and the exchange is undone unless it took that file. With no old
// file, only a name that is still free is taken. False where the file system
// has neither (NFS, most FUSE ones) and a plain rename stood in.
bool PosixNewDataFile::putInPlace()
{
    if (!named_)
        nameFreshly([this](const std::string &name) {
            return ::linkat(AT_FDCWD, descriptorPath(file_.get()).c_str(), folder_.get(), name.c_str(),
                            AT_SYMLINK_FOLLOW)
                == 0;
        });
    const unsigned how = old_ ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str(), how) != 0) {
        if (errno != EINVAL)
            throw StepFailed("cannot put the new data file in the old one's place");
        if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str()) != 0)
            throw StepFailed("cannot put the new data file in the old one's place");
        named_ = false;
        return false;
    }
    if (!old_) {
        named_ = false;
        return false;
    }
    // What went to the name was the new file only if it still has a name: a
    // file another user put at the temporary name would have taken its one.
    struct stat taken = {};
    struct stat written = {};
    if (::fstatat(folder_.get(), temporaryName_.c_str(), &taken, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(taken, *old_))
        undoExchange("the file at the data file's name is not the one checked");
    if (::fstat(file_.get(), &written) != 0 || written.st_nlink == 0)
        undoExchange("the file put at the data file's name is not the one saved");
    ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
    named_ = false;
    return true;
}

void PosixNewDataFile::undoExchange(const char *why)
{
    ::renameat2(folder_.get(), temporaryName_.c_str(), folder_.get(), name_.c_str(), RENAME_EXCHANGE);
    throw StepFailed(why);
}

// Between the naming and the rename another user who may write the folder
// could have put something else at the temporary name.
void PosixNewDataFile::requireAtTheName() const
{
    struct stat atTheName = {};
    if (::fstatat(folder_.get(), name_.c_str(), &atTheName, AT_SYMLINK_NOFOLLOW) != 0
        || !sameFile(atTheName, written_))
        throw StepFailed("the file at the data file's name is not the one saved");
}

// The one exception to replacing the file whole: the old file keeps its
// owner, group, mode, ACL and attributes because it is the same file. The
// space is reserved before a byte is overwritten, so a full disk truncates
// nothing; the old bytes are on the disk elsewhere until the new ones are.
void PosixNewDataFile::writeInPlace(std::string_view bytes)
{
    requireWritableInPlace();
    const FileDescriptor list(::open(descriptorPath(oldFile_.get()).c_str(), O_WRONLY | O_CLOEXEC));
    struct stat opened = {};
    if (!list || ::fstat(list.get(), &opened) != 0 || !sameFile(opened, *old_))
        throw StepFailed("cannot open the data file for writing");
    KeptCopy copy(folder_.get(), name_, oldFile_.get());
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0 && ::fallocate(list.get(), 0, 0, size) != 0) {
        // A reservation that failed part way may have grown the file.
        ::ftruncate(list.get(), old_->st_size);
        copy.discard();
        throw StepFailed("there is no room on the disk for the data file");
    }
    if (!writeFullyAt(list.get(), bytes) || ::ftruncate(list.get(), size) != 0 || ::fsync(list.get()) != 0)
        throw StepFailed("the data file may be damaged; its old bytes are in " + copy.path());
    copy.discard();
}

// Only a file that its folder's owner owns, or in a folder no one else may
// write: elsewhere another user could have put a file of theirs at the name
// for this user to fill. Nor one whose set-id bits or capabilities the write
// would clear.
void PosixNewDataFile::requireWritableInPlace() const
{
    struct stat folder = {};
    if (::fstat(folder_.get(), &folder) != 0)
        throw StepFailed("cannot look at the data file's folder");
    if (old_->st_uid != folder.st_uid && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw StepFailed("another user's file in a shared folder is not written in place");
    if ((old_->st_mode & S_ISUID) != 0 || (old_->st_mode & (S_ISGID | S_IXGRP)) == (S_ISGID | S_IXGRP)
        || ::fgetxattr(oldFile_.get(), "security.capability", nullptr, 0) >= 0)
        throw StepFailed("a write in place would take from the data file what it has beyond its bytes");
}
