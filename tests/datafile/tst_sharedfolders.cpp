// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "FileAcls.h"
#include "OtherUsers.h"
#include "StateHome.h"
#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"

#include <doctest/doctest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sched.h>
#include <sstream>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Saves in folders that other users may write, with a co-user who swaps names
// or takes them first, and lists shared through a group or an ACL. Every case
// needs root, to make the users' files.

namespace fs = std::filesystem;

namespace {

// Both lists hold one record of different text, so a comparison of whole files tells the saver's
// old list, the co-user's list and a newly saved one apart.
const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";
const std::string kCoUsersBytes = "\"ajeno\",\"propio\",\"s\"\r\n";

// The first two are the same user and differ only in the extra group, so where a row uses
// kNobodyInSharedGroup it is that membership that opens the group's folder or list.
const Ids kNobodyAlone{kNobody, kNobody, {}};
const Ids kNobodyInSharedGroup{kNobody, kNobody, {kSharedGroup}};
const Ids kCoUser{kOtherUser, kOtherUser, {}};

struct Owner
{
    uid_t user;
    gid_t group;
};

// Makes a file with the given bytes, owner and mode.
void makeFile(const fs::path &path, const std::string &bytes, Owner owner, mode_t mode)
{
    writeBytes(path, bytes);
    REQUIRE(::lchown(path.c_str(), owner.user, owner.group) == 0);
    // The mode is set after the owner because a change of owner can clear the set-user-ID bit,
    // which the 04664 row below needs. An explicit chmod also keeps the umask from taking bits
    // away.
    REQUIRE(::chmod(path.c_str(), mode) == 0);
}

// Gives a folder that already exists its owner and its full mode, the sticky bit (01777) and the
// set-group-ID bit (02775) included, whatever the umask is.
void prepareFolder(const fs::path &folder, Owner owner, mode_t mode)
{
    REQUIRE(::chown(folder.c_str(), owner.user, owner.group) == 0);
    REQUIRE(::chmod(folder.c_str(), mode) == 0);
}

bool setAcl(const fs::path &path, const std::string &acl)
{
    // The value is the attribute's binary form, so its length goes along with it. Flags of 0
    // create the attribute or replace it. Callers take false as a file system without ACLs and
    // leave the case out.
    return ::setxattr(path.c_str(), kAccessAcl, acl.data(), acl.size(), 0) == 0;
}

struct stat statusOf(const fs::path &path)
{
    struct stat status = {};
    // lstat reads a link itself, not what it points to. The check that a planted link still
    // belongs to the co-user depends on this.
    REQUIRE(::lstat(path.c_str(), &status) == 0);
    return status;
}

// Reads the data file and saves three records as the saver, with a state
// folder of its own; true when the save replaced or wrote the file.
bool savedAs(const Ids &saver, const fs::path &folder)
{
    const StateHome state(saver.user, saver.group);
    // The outcome has to come back as an int, so a save that returns false and one that throws
    // StepFailed both become 0. Comparing with 1 makes any other result count as not saved too.
    return runAs(saver, [&folder] {
               DataFile file(ProgramFolder::at(folder));
               try {
                   return loadAndSave(file, 3) ? 1 : 0;
               } catch (const StepFailed &) {
                   return 0;
               }
           })
        == 1;
}

} // namespace

// Three parties work here: this process as root prepares the folder and judges the end state, one
// child swaps the two names, and another child saves 300 times. Since the swaps can stop at any
// point, the end state is judged by who owns each file and not by its name.
TEST_CASE("a save takes the name only over the file it checked")
{
    if (::geteuid() != 0)
        return notRunHere("files of other users need root");
    // The victim's folder lets others in; a co-user swaps the victim's list
    // with a file of their own, whose ACL names them, again and again while
    // the victim saves.
    const TestFolder folder;
    // There must be no sticky bit here: with one, the co-user could not rename a file that belongs
    // to the victim, and the swaps would fail.
    prepareFolder(folder.path(), {kNobody, kNobody}, 0777);
    makeFile(folder.dataFile(), kPreviousBytes, {kNobody, kNobody}, 0600);
    const fs::path coUsersFile = folder.path() / "otro.txt";
    makeFile(coUsersFile, kCoUsersBytes, {kOtherUser, kOtherUser}, 0660);
    // The ACL also gives the victim read and write, so file permissions alone would not keep a
    // save from writing into the co-user's file. With an ACL the group bits of the mode show the
    // mask, so owner rw, mask rw and others nothing read as 0660, the mode checked at the end.
    const std::string coUsersAcl = aclBytes({{kUserObject, kRead | kWrite, kNoId},
                                             {kUser, kRead | kWrite, kNobody},
                                             {kUser, kRead | kWrite, kOtherUser},
                                             {kGroupObject, kRead, kNoId},
                                             {kMask, kRead | kWrite, kNoId},
                                             {kOther, 0, kNoId}});
    if (!setAcl(coUsersFile, coUsersAcl))
        return notRunHere("this file system keeps no ACL");

    // The swaps start once the list is read: a file that changes while it is
    // read counts as not read, and no save would replace it.
    struct Progress
    {
        // The saver sets read when its load has ended, which lets the swapper start; savesDone
        // tells the swapper to stop.
        std::atomic<bool> read{false};
        std::atomic<bool> savesDone{false};
    };
    // The saver and the swapper are separate processes, so the flags must lie in a shared mapping.
    // In ordinary memory each process would change only its own copy.
    auto *progress = static_cast<Progress *>(
        ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    REQUIRE(progress != MAP_FAILED);
    // The mapping is raw memory; constructing Progress in it begins the life of the two atomics,
    // and must come before either child starts.
    new (progress) Progress;
    const pid_t swapper = startAs(kCoUser, [&] {
        // The wait also ends on savesDone, so the swapper does not hang when the saver ends before
        // its load is through.
        while (!progress->read.load() && !progress->savesDone.load())
            ::sched_yield();
        // RENAME_EXCHANGE swaps both names in one step, so neither is missing in between. An odd
        // number of swaps leaves the two files under each other's names. A failed swap is passed
        // over and the next turn tries again; the count bounds the loop should savesDone never
        // come.
        for (int swap = 0; swap < 2'000'000 && !progress->savesDone.load(); ++swap)
            ::renameat2(AT_FDCWD, folder.dataFile().c_str(), AT_FDCWD, coUsersFile.c_str(), RENAME_EXCHANGE);
        return 0;
    });
    const int saves = runAs(kNobodyAlone, [&] {
        DataFile file(ProgramFolder::at(folder.path()));
        readToTheEnd(file);
        progress->read.store(true);
        int replaced = 0;
        for (int save = 0; save < 300; ++save) {
            try {
                // The saves write 1, 2, 3, 4, 5 and then 1 record again, the same sizes the last
                // loop of this case accepts. A StepFailed is an expected outcome of losing the
                // race and does not end the run.
                replaced += saveRecords(file, save % 5 + 1) ? 1 : 0;
            } catch (const StepFailed &) {
            }
        }
        progress->savesDone.store(true);
        return replaced > 0 ? 1 : 0;
    });
    // Set once more from here because the saver may have ended early without doing so; otherwise
    // the wait for the swapper could go on without end.
    progress->savesDone.store(true);
    CHECK(resultOf(swapper) == 0);
    ::munmap(progress, sizeof(Progress));
    // At least one of the 300 saves must have replaced the list, or the checks below would say
    // nothing about saving.
    CHECK(saves == 1);

    // Whatever names the files now have, the co-user's is as it was, and the
    // victim's hold lists, the victim's only. An undone exchange that the
    // co-user raced may leave one of the victim's at a temporary's name, which
    // the next save takes back.
    int coUsersFiles = 0;
    int temporaries = 0;
    for (const std::string &name : entriesOf(folder.path())) {
        CAPTURE(name);
        const fs::path path = folder.path() / name;
        const struct stat status = statusOf(path);
        if (name != "Datos.txt" && name != "otro.txt") {
            CHECK(name.starts_with(".Datos.txt.saving"));
            ++temporaries;
        }
        // The owner decides which rules apply, since the co-user's file may by now be called
        // Datos.txt and the victim's otro.txt.
        if (status.st_uid == kOtherUser) {
            ++coUsersFiles;
            CHECK((status.st_mode & 07777) == 0660);
            CHECK(readBytes(path) == kCoUsersBytes);
            // The attributes must be exactly the ACL set above: a save that wrote its own
            // attributes onto the co-user's file would show here.
            CHECK(keptAttributes(path) == Attributes{{kAccessAcl, coUsersAcl}});
            continue;
        }
        CHECK(status.st_uid == kNobody);
        CHECK((status.st_mode & 07777) == 0600);
        // The victim's new files must not have taken over the ACL of a file swapped in, for that
        // ACL would let the co-user read the list.
        CHECK(keptAttributes(path).empty());
        const std::string bytes = readBytes(path);
        // The list must be whole: either the old bytes or one complete save of 1 to 5 records. A
        // cut or mixed file matches none of these.
        bool aList = bytes == kPreviousBytes;
        for (int records = 1; records <= 5; ++records)
            aList = aList || bytes == savedBytes(records);
        CHECK(aList);
    }
    // Exactly one file of the co-user's must remain, which shows that no save replaced it or
    // removed it.
    CHECK(coUsersFiles == 1);
    CHECK(temporaries <= 1);
}

TEST_CASE("a name another user holds never blocks a save")
{
    if (::geteuid() != 0)
        return notRunHere("files of other users need root");
    // In the sticky folders the saver can replace its own Datos.txt but can neither remove nor
    // rename the co-user's entry. The group's folder has no sticky bit; there the planted folder
    // stays because rmdir refuses one that is not empty.
    const struct
    {
        const char *name;
        mode_t folderMode;
        Owner folder;
        Owner dataFile;
        // What sits at the temporary's name. The switch below builds it, and after the saves the
        // entry must still be of this type.
        fs::file_type planted;
        Ids saver;
    } rows[] = {
        {"a co-user's file in a sticky folder", 01777, {0, 0}, {kNobody, kNobody}, fs::file_type::regular, kNobodyAlone},
        {"a co-user's folder in a sticky folder", 01777, {0, 0}, {kNobody, kNobody}, fs::file_type::directory, kNobodyAlone},
        {"a co-user's link in a sticky folder", 01777, {0, 0}, {kNobody, kNobody}, fs::file_type::symlink, kNobodyAlone},
        {"a co-user's folder that holds a file, in a group's folder", 02775, {0, kSharedGroup}, {kNobody, kSharedGroup}, fs::file_type::directory, kNobodyInSharedGroup},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            prepareFolder(folder.path(), row.folder, row.folderMode);
            makeFile(folder.dataFile(), kPreviousBytes, row.dataFile, 0660);
            const fs::path taken = folder.path() / ".Datos.txt.saving";
            switch (row.planted) {
            case fs::file_type::regular:
                writeBytes(taken, kCoUsersBytes);
                break;
            case fs::file_type::directory:
                fs::create_directory(taken);
                writeBytes(taken / "nota.txt", kCoUsersBytes);
                REQUIRE(::chown((taken / "nota.txt").c_str(), kOtherUser, kOtherUser) == 0);
                break;
            default:
                // The link points at the list itself, so a save that opened the taken name and
                // followed the link would write straight into Datos.txt.
                fs::create_symlink("Datos.txt", taken);
            }
            // lchown changes the planted entry itself. For the link, chown would follow it and
            // hand Datos.txt to the co-user.
            REQUIRE(::lchown(taken.c_str(), kOtherUser, kOtherUser) == 0);

            // Twice, so that the second save finds what the first left.
            CHECK(savedAs(row.saver, folder.path()));
            CHECK(savedAs(row.saver, folder.path()));

            CHECK(readBytes(folder.dataFile()) == savedBytes(3));
            // symlink_status does not follow the link, so a link replaced by an ordinary file
            // would be noticed.
            CHECK(fs::symlink_status(taken).type() == row.planted);
            CHECK(statusOf(taken).st_uid == kOtherUser);
            // Whatever other name the saves used for their temporary, nothing of it may remain
            // beside the planted entry.
            CHECK(entriesOf(folder.path()) == Names{".Datos.txt.saving", "Datos.txt"});
        }
    }
}

TEST_CASE("a save removes this user's own leftovers of a killed save, and nothing else")
{
    if (::geteuid() != 0)
        return notRunHere("files of other users need root");
    const TestFolder folder;
    // The case saves as root itself, without a child, so the files written here without a change
    // of owner are this user's own.
    writeBytes(folder.dataFile(), kPreviousBytes);
    // What killed saves of this user left, as the program names them.
    writeBytes(folder.path() / ".Datos.txt.saving", savedBytes(7));
    writeBytes(folder.path() / ".Datos.txt.saving-5f3a9c1e", savedBytes(8));
    // What is not a leftover of this user's.
    makeFile(folder.path() / ".Datos.txt.saving-0c0c0c0c", kCoUsersBytes, {kOtherUser, kOtherUser}, 0644);
    // Each of these three misses the pattern in one way: a folder and not a file, a name that runs
    // on without the hyphen, and a name without the leading dot.
    fs::create_directory(folder.path() / ".Datos.txt.saving-carpeta");
    writeBytes(folder.path() / ".Datos.txt.savings", kCoUsersBytes);
    writeBytes(folder.path() / "Datos.txt.saving", kCoUsersBytes);

    DataFile file(ProgramFolder::at(folder.path()));
    CHECK(loadAndSave(file, 2));
    CHECK(readBytes(folder.dataFile()) == savedBytes(2));
    // Only .Datos.txt.saving and .Datos.txt.saving-5f3a9c1e are gone. The one ending in 0c0c0c0c
    // has a fitting name but another owner, so it stays.
    CHECK(entriesOf(folder.path())
          == Names{".Datos.txt.saving-0c0c0c0c", ".Datos.txt.saving-carpeta", ".Datos.txt.savings", "Datos.txt",
                   "Datos.txt.saving"});
}

// In the rows that are written, the saver could not give a new file the old one's owner or group:
// a user without privileges can neither give a file away nor set a group they are not in. Writing
// into the existing file keeps both.
TEST_CASE("a list shared through its group or an ACL is written in place")
{
    if (::geteuid() != 0)
        return notRunHere("files of other users need root");
    const std::string folderAcl = aclBytes({{kUserObject, kRead | kWrite | kExecute, kNoId},
                                            {kUser, kRead | kWrite | kExecute, kNobody},
                                            {kGroupObject, kRead | kExecute, kNoId},
                                            {kMask, kRead | kWrite | kExecute, kNoId},
                                            {kOther, kRead | kExecute, kNoId}});
    const std::string fileAcl = aclBytes({{kUserObject, kRead | kWrite, kNoId},
                                          {kUser, kRead | kWrite, kNobody},
                                          {kGroupObject, kRead, kNoId},
                                          {kMask, kRead | kWrite, kNoId},
                                          {kOther, kRead, kNoId}});
    const struct
    {
        const char *name;
        Owner folder;
        mode_t folderMode;
        Owner dataFile;
        mode_t dataFileMode;
        bool acls;
        Ids saver;
        bool written;
    } rows[] = {
        {"a group's folder 2775 and list 0664, saved by a member", {0, kSharedGroup}, 02775, {0, kSharedGroup}, 0664, false, kNobodyInSharedGroup, true},
        {"ACLs that give a user rwx on the folder and rw on the list", {0, 0}, 0755, {0, 0}, 0644, true, kNobodyAlone, true},
        {"a list of a group the saver has left, in the saver's own folder", {kNobody, kNobody}, 0755, {kNobody, kSharedGroup}, 0660, false, kNobodyAlone, true},
        // A co-user could have put it there for the saver to fill.
        {"a co-user's list, in a group's folder that another user owns", {0, kSharedGroup}, 02775, {kOtherUser, kSharedGroup}, 0664, false, kNobodyInSharedGroup, false},
        // A write by another user would clear the bit.
        {"a set-user-ID list of the group", {0, kSharedGroup}, 02775, {0, kSharedGroup}, 04664, false, kNobodyInSharedGroup, false},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            prepareFolder(folder.path(), row.folder, row.folderMode);
            makeFile(folder.dataFile(), kPreviousBytes, row.dataFile, row.dataFileMode);
            // The ACLs must come after the two calls above, because a chmod on an entry with an
            // ACL changes its mask. The 0755 of the folder would cut the user's rwx down to r-x.
            if (row.acls && (!setAcl(folder.path(), folderAcl) || !setAcl(folder.dataFile(), fileAcl)))
                return notRunHere("this file system keeps no ACL");
            // Read only after the ACL is set, since that changes the mode: the mask rw turns the
            // list's 0644 into 0664.
            const struct stat before = statusOf(folder.dataFile());
            const Attributes attributes = keptAttributes(folder.dataFile());

            // The state folder is made here and not through savedAs, because its kept copies are
            // looked at after the save has ended.
            const StateHome state(row.saver.user, row.saver.group);
            const int written = runAs(row.saver, [&folder] {
                DataFile file(ProgramFolder::at(folder.path()));
                try {
                    return loadAndSave(file, 3) ? 1 : 0;
                } catch (const StepFailed &) {
                    return 0;
                }
            });
            CHECK(written == (row.written ? 1 : 0));

            const struct stat after = statusOf(folder.dataFile());
            CHECK(readBytes(folder.dataFile()) == (row.written ? savedBytes(3) : kPreviousBytes));
            // The same inode shows that the bytes went into the existing file; a rename over the
            // name would have brought another one.
            CHECK(after.st_ino == before.st_ino);
            CHECK(after.st_uid == before.st_uid);
            CHECK(after.st_gid == before.st_gid);
            // In the set-user-ID row this also shows that the refused save did not clear the bit.
            CHECK(after.st_mode == before.st_mode);
            CHECK(keptAttributes(folder.dataFile()) == attributes);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
            // The copy of the old bytes goes once the new ones are on the disk.
            CHECK((!fs::exists(state.keptCopies()) || fs::is_empty(state.keptCopies())));
        }
    }
}

TEST_CASE("a write in place that finds no room truncates nothing")
{
    if (::geteuid() != 0)
        return notRunHere("mounting a small disk needs root");
    const struct
    {
        const char *name;
        // Selects what runs out: true mounts a disk of 64 KiB over the folder, false limits the
        // saving process to files of 32 KiB.
        bool smallDisk;
    } rows[] = {
        {"a full disk", true},
        {"the file-size limit", false},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            if (row.smallDisk && ::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k") != 0)
                return notRunHere("cannot mount a small disk here");
            // This has to follow the mount, which hides the folder underneath along with its owner
            // and mode.
            prepareFolder(folder.path(), {0, kSharedGroup}, 02775);
            // The old list has to fit on the small disk, while the 10000 records of the save must
            // not.
            const std::string previous = savedBytes(500);
            makeFile(folder.dataFile(), previous, {0, kSharedGroup}, 0664);

            const StateHome state(kNobody, kNobody);
            const bool smallDisk = row.smallDisk;
            const int written = runAs(kNobodyInSharedGroup, [&folder, smallDisk] {
                const rlimit limit{rlim_t{32} * 1024, rlim_t{32} * 1024};
                // A write past the limit sends SIGXFSZ, which by default ends the process; with
                // the signal ignored the write fails and the save can deal with it. Both settings
                // are made in the child, so the test process keeps its own limits. The 100 keeps a
                // failed setup from passing for a refused save.
                if (!smallDisk && (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR))
                    return 100;
                DataFile file(ProgramFolder::at(folder.path()));
                return loadAndSave(file, 10000) ? 1 : 0;
            });
            CHECK(written == 0);

            // The list is read before the unmount at the end, which takes the small disk and its
            // files away.
            CHECK(readBytes(folder.dataFile()) == previous);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
            CHECK((!fs::exists(state.keptCopies()) || fs::is_empty(state.keptCopies())));
            ::umount(folder.path().c_str());
        }
    }
}

TEST_CASE("a copy kept by a write in place that did not end refuses saves until it is gone")
{
    const TestFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    // This case has no need of root: it saves as whoever runs it, so the state folder is given to
    // the current user.
    const StateHome state(::geteuid(), ::getegid());
    fs::create_directory(state.keptCopies());
    fs::permissions(state.keptCopies(), fs::perms::owner_all);
    const fs::path copy = state.keptCopyOf(folder.path());
    // The copy differs from the list on purpose, so the checks below can tell that neither was
    // written over the other.
    writeBytes(copy, savedBytes(4));

    std::ostringstream told;
    std::streambuf *const standardError = std::cerr.rdbuf(told.rdbuf());
    DataFile file(ProgramFolder::at(folder.path()));
    const bool read = readToTheEnd(file);
    // Restored before the checks, and in any case before told goes out of scope, or std::cerr
    // would be left with a buffer that no longer exists.
    std::cerr.rdbuf(standardError);

    CHECK(read);
    // The read itself succeeds, yet the list counts as held only in part. That state goes with the
    // refused save checked below.
    CHECK(file.HeldOfDataFile() == DataFile::Held::PartOfTheFile);
    CHECK(told.str().find(copy.string()) != std::string::npos);
    CHECK_THROWS_AS(saveRecords(file, 2), StepFailed);
    CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
    CHECK(readBytes(copy) == savedBytes(4));

    // Put back, or looked at and found not needed: the next load reads whole.
    fs::remove(copy);
    // The same DataFile reads again and drops its earlier state; no new object is needed before it
    // saves.
    CHECK(readToTheEnd(file));
    CHECK(file.HeldOfDataFile() == DataFile::Held::WholeFile);
    CHECK(saveRecords(file, 2));
}

TEST_CASE("a copy that a kill cut short while it was made is no kept copy, and the next write in place removes it")
{
    if (::geteuid() != 0)
        return notRunHere("files of other users need root");
    const TestFolder folder;
    prepareFolder(folder.path(), {0, kSharedGroup}, 02775);
    makeFile(folder.dataFile(), kPreviousBytes, {0, kSharedGroup}, 0664);
    const StateHome state(kNobodyInSharedGroup.user, kNobodyInSharedGroup.group);
    fs::create_directory(state.keptCopies());
    fs::permissions(state.keptCopies(), fs::perms::owner_all);
    // Root made the folder, so it must be handed to the saver, who otherwise could not delete the
    // cut copy from it.
    REQUIRE(::chown(state.keptCopies().c_str(), kNobodyInSharedGroup.user, kNobodyInSharedGroup.group) == 0);
    fs::path cutShort = state.keptCopyOf(folder.path());
    // The += appends to the last name without a separator, so the file lies beside the place of
    // the kept copy and not below it.
    cutShort += ".part";
    // The first five bytes are the opening quote and "viej", a copy that stops in the middle of a
    // field.
    makeFile(cutShort, kPreviousBytes.substr(0, 5), {kNobodyInSharedGroup.user, kNobodyInSharedGroup.group}, 0600);

    const int saved = runAs(kNobodyInSharedGroup, [&folder] {
        DataFile file(ProgramFolder::at(folder.path()));
        try {
            // The conditions run in order: the read must end, the cut copy must not make the list
            // count as held in part, and only then is the save tried.
            return readToTheEnd(file) && file.HeldOfDataFile() == DataFile::Held::WholeFile && saveRecords(file, 3) ? 1 : 0;
        } catch (const StepFailed &) {
            return 0;
        }
    });
    CHECK(saved == 1);
    CHECK(readBytes(folder.dataFile()) == savedBytes(3));
    // Empty means that both the cut copy and the copy this save made for itself are gone.
    CHECK(fs::is_empty(state.keptCopies()));
}
