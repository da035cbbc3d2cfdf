// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "OddFiles.h"
#include "OtherUsers.h"
#include "StateHome.h"
#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"

#include <doctest/doctest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

// The data file's guards in POSIX terms: modes, owners, links, file flags, a
// full disk and the file-size limit.

namespace fs = std::filesystem;

namespace {

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

// The numbers are fixed because the outcome comes back from runAs as a plain int.
enum class SaveResult {
    Refused = 0,
    Replaced = 1
};

const Ids kRoot{};
const Ids kNobodyAlone{kNobody, kNobody, {}};
// Differs from the one above only in the further group, so two rows that differ in these alone
// show what membership grants.
const Ids kNobodyInSharedGroup{kNobody, kNobody, {kSharedGroup}};

// Sets a file's or folder's append-only and immutable flags (chattr); false
// where the file system has none.
bool setFileFlags(const fs::path &path, int flags)
{
    // The clean-up calls this on whatever a case left behind. O_NOFOLLOW keeps it off a link's
    // target, and O_NONBLOCK keeps it from waiting on a FIFO that has no writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // The call sets the whole group of flags at once, so passing 0 clears them. It is skipped when
    // the open failed.
    const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    return set;
}

// A fresh folder for the case, which a failed case may leave holding read-only
// or append-only files, or a mount: all undone before it goes.
class GuardedFolder : public TestFolder
{
public:
    // Has to be asked for, since declaring the copy constructor, even as deleted, takes the
    // implicit default one away.
    GuardedFolder() = default;
    // Runs before the base class's destructor, which then finds a folder that can be emptied. The
    // mount goes first, so that the walk sees the folder itself and not the disk over it. Flags
    // are cleared before modes, as an immutable file refuses a change of mode. Where there is
    // nothing to undo, these calls fail and the failure is ignored.
    ~GuardedFolder()
    {
        ::umount(path().c_str());
        setFileFlags(path(), 0);
        std::error_code error;
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(path(), error)) {
            setFileFlags(entry.path(), 0);
            // Adds the owner's rights and leaves the others. With nofollow a link's target, which
            // may lie elsewhere, is not changed through the link.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                            error);
        }
    }
    GuardedFolder(const GuardedFolder &) = delete;
    GuardedFolder &operator=(const GuardedFolder &) = delete;
};

} // namespace

TEST_CASE("a new file gets the mode the umask leaves")
{
    const GuardedFolder folder;
    // A new file asks for 0666 and the mask 027 takes away the group's write bit and all of the
    // others' bits, which leaves 0640. The mask belongs to the whole process, so it is put back
    // before any check.
    const mode_t previousMask = ::umask(027);
    DataFile file(ProgramFolder::at(folder.path()));
    const bool saved = saveRecords(file, 2);
    ::umask(previousMask);

    CHECK(saved);
    CHECK(fs::status(folder.dataFile()).permissions() == fs::perms(0640));
}

TEST_CASE("until it takes the old file's place the new one has no name")
{
    // No other user could swap it for a link, and no kill could leave it.
    const GuardedFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    DataFile file(ProgramFolder::at(folder.path()));
    REQUIRE(readToTheEnd(file));
    file.OpenDataFileForWriting();
    file.WriteRecord({u"uno", u"dos", u"c"});
    // Looked at while the save is still open with a record written. Only the old file may be
    // listed; the save is then dropped uncommitted when the object goes.
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
}

TEST_CASE("a current folder that the user may not enter plays no part")
{
    if (::geteuid() != 0)
        return notRunHere("a folder that another user may not enter needs root");
    const GuardedFolder folder;
    // The saver must own both the folder and the file, so that the current folder is the one thing
    // that could stand in its way.
    REQUIRE(::chown(folder.path().c_str(), kNobody, kNobody) == 0);
    writeBytes(folder.dataFile(), kPreviousBytes);
    REQUIRE(::chown(folder.dataFile().c_str(), kNobody, kNobody) == 0);
    const TestFolder closed;
    // This folder stays root's and gets mode 0700. Root can make it current, and the user the save
    // runs as cannot enter it.
    fs::permissions(closed.path(), fs::perms::owner_all);
    const fs::path before = fs::current_path();
    fs::current_path(closed.path());
    // The current folder is the closed one when this starts, so a save that used a relative path
    // or reopened "." would fail.
    const int saved = runAs(kNobodyAlone, [&folder] {
        DataFile file(ProgramFolder::at(folder.path()));
        try {
            return loadAndSave(file, 3) ? 1 : 0;
        } catch (const StepFailed &) {
            return 0;
        }
    });
    // Put back before the checks, and before the closed folder is deleted at the end of the case.
    fs::current_path(before);
    CHECK(saved == 1);
    CHECK(readBytes(folder.dataFile()) == savedBytes(3));
}

TEST_CASE("a read-only file is never replaced")
{
    const struct
    {
        const char *name;
        // None of these modes has a write bit for anyone. Root could write such a file all the
        // same, so under root the refusal has to come from the mode itself.
        fs::perms permissions;
    } rows[] = {
        {"0444 read-only for all", fs::perms(0444)},
        {"0400 read-only for the owner", fs::perms(0400)},
        {"0555 read and execute", fs::perms(0555)},
        {"0000 no permission at all", fs::perms(0000)},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const GuardedFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            fs::permissions(folder.dataFile(), row.permissions);

            DataFile file(ProgramFolder::at(folder.path()));
            // The result is left open on purpose: root can read a file of mode 0000 and another
            // user cannot. The save must be refused either way.
            readToTheEnd(file);
            CHECK_THROWS_AS(file.OpenDataFileForWriting(), StepFailed);
            CHECK_THROWS_AS(file.WriteRecord(Record{u"a", u"b", u"c"}), StepFailed);
            file.CloseDataFile();

            // Checked before the read bit is added below, which would hide a mode that the save
            // had changed.
            CHECK(fs::status(folder.dataFile()).permissions() == row.permissions);
            // So that the test can read it without root.
            fs::permissions(folder.dataFile(), fs::perms::owner_read, fs::perm_options::add);
            CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

TEST_CASE("a save replaces only a file this user may write")
{
    if (::geteuid() != 0)
        return notRunHere("saving as another user needs root");
    const struct
    {
        const char *name;
        // For a user other than root, one class of bits counts: the owner's if the user owns the
        // file, else the group's, else the others'. With 0460 the owner has just the 4, so the
        // owner is refused although its group may write. For root a write bit in any class is
        // enough.
        int permissions;
        uid_t owner;
        gid_t group;
        Ids saver;
        // True also where the file is written in place. A user who saves root's 0666 file could
        // not give a new file to root, so writing into the old one is what keeps the owner.
        bool replaced;
    } rows[] = {
        {"0640, root saves its own file", 0640, 0, 0, kRoot, true},
        {"0600, root saves its own file", 0600, 0, 0, kRoot, true},
        {"0777, root saves its own file", 0777, 0, 0, kRoot, true},
        {"0460, root may write with the group's bit", 0460, 0, 0, kRoot, true},
        {"0402, root may write with others' bit", 0402, 0, 0, kRoot, true},
        {"0200 write-only, root reads and saves it", 0200, 0, 0, kRoot, true},
        {"0640, a user saves its own file", 0640, kNobody, kNobody, kNobodyAlone, true},
        {"0600, a user saves its own file", 0600, kNobody, kNobody, kNobodyAlone, true},
        {"0200 write-only, a user cannot read its own file, so it is kept", 0200, kNobody, kNobody, kNobodyAlone,
         false},
        {"0460, only the group may write, not the owner", 0460, kNobody, kNobody, kNobodyAlone, false},
        {"0402, only others may write, not the owner", 0402, kNobody, kNobody, kNobodyAlone, false},
        {"0644 of root, a user may not write it", 0644, 0, 0, kNobodyAlone, false},
        {"0666 of root, a user may write it in place", 0666, 0, 0, kNobodyAlone, true},
        {"0600 of a user, root keeps it that user's", 0600, kNobody, kNobody, kRoot, true},
        {"0640 of a user, root keeps it that user's", 0640, kNobody, kNobody, kRoot, true},
        {"0640 of a user in root's group, root keeps the user and the group", 0640, kNobody, 0, kRoot, true},
        {"0660 of a user in a group it shares, the user keeps the group", 0660, kNobody, kSharedGroup,
         kNobodyInSharedGroup, true},
        {"0660 in a group the user has left, it writes the file in place", 0660, kNobody, kSharedGroup, kNobodyAlone,
         true},
        {"0664 of another user of the group, a member writes it in place", 0664, kOtherUser, kSharedGroup,
         kNobodyInSharedGroup, true},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const GuardedFolder folder;
            // The folder belongs to the other user, so that only the file's own
            // permissions decide.
            REQUIRE(::chown(folder.path().c_str(), kNobody, kNobody) == 0);
            writeBytes(folder.dataFile(), kPreviousBytes);
            REQUIRE(::chown(folder.dataFile().c_str(), row.owner, row.group) == 0);
            fs::permissions(folder.dataFile(), fs::perms(row.permissions));
            const StateHome state(row.saver.user, row.saver.group);

            const int result = runAs(row.saver, [&folder] {
                DataFile file(ProgramFolder::at(folder.path()));
                try {
                    return int(loadAndSave(file, 3) ? SaveResult::Replaced : SaveResult::Refused);
                } catch (const StepFailed &) {
                    return int(SaveResult::Refused);
                }
            });
            CHECK(result == int(row.replaced ? SaveResult::Replaced : SaveResult::Refused));

            // The mode, the owner and the group must be the same after a save as after a refusal.
            // When root saves a user's 0640 file, for instance, the owner must still be that user
            // and not root.
            struct stat status = {};
            REQUIRE(::stat(folder.dataFile().c_str(), &status) == 0);
            // The mask drops the file-type bits that st_mode also carries.
            CHECK((status.st_mode & 07777) == mode_t(row.permissions));
            CHECK(status.st_uid == row.owner);
            CHECK(status.st_gid == row.group);
            CHECK(readBytes(folder.dataFile()) == (row.replaced ? savedBytes(3) : kPreviousBytes));
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

TEST_CASE("only a regular file is read or replaced")
{
    struct Row
    {
        std::string name;
        fs::file_type kind;
        bool throughALink;
    };
    std::vector<Row> rows;
    // Four kinds, each at the data file's name and again behind a link, give eight rows.
    for (const bool link : {false, true}) {
        const std::string how = link ? "a link to " : "";
        rows.push_back({how + "a FIFO", fs::file_type::fifo, link});
        rows.push_back({how + "a device", fs::file_type::character, link});
        rows.push_back({how + "a socket", fs::file_type::socket, link});
        rows.push_back({how + "a folder", fs::file_type::directory, link});
    }
    for (const Row &row : rows) {
        SUBCASE(row.name.c_str())
        {
            if (row.kind == fs::file_type::character && ::geteuid() != 0)
                return notRunHere("making a device node needs root");
            const GuardedFolder folder;
            // Without a link the odd file itself has the data file's name. With one it is called
            // "node" and the data file's name links to it.
            const fs::path node = row.throughALink ? folder.path() / "node" : folder.dataFile();
            REQUIRE(makeFileOfKind(row.kind, node));
            if (row.throughALink)
                REQUIRE(makeFileOfKind(fs::file_type::symlink, folder.dataFile(), "node"));
            // Taken after the setup, so that anything added or removed by the attempts shows at
            // the end.
            const Names entries = entriesOf(folder.path());

            DataFile file(ProgramFolder::at(folder.path()));
            // An ordinary open of a FIFO for reading waits for a writer. None ever comes here, so
            // the case would hang and not fail if the open waited.
            CHECK_THROWS_AS(file.OpenDataFileForReading(), StepFailed);
            CHECK(file.AtEndOfDataFile());
            CHECK_THROWS_AS(file.OpenDataFileForWriting(), StepFailed);
            file.CloseDataFile();

            // symlink_status looks at the node itself, which must still be of the kind that was
            // made and not a regular file put in its place.
            CHECK(fs::symlink_status(node).type() == row.kind);
            CHECK(fs::is_symlink(folder.dataFile()) == row.throughALink);
            CHECK(entriesOf(folder.path()) == entries);
        }
    }
}

TEST_CASE("a save through a link replaces its target")
{
    const struct
    {
        const char *name;
        bool targetExists;
    } rows[] = {
        {"link to a file", true},
        {"link to a missing file", false},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const GuardedFolder folder;
            const fs::path store = folder.path() / "store";
            fs::create_directory(store);
            if (row.targetExists) {
                writeBytes(store / "real.txt", kPreviousBytes);
                fs::permissions(store / "real.txt", fs::perms(0640));
            }
            // A relative target counts from the folder that holds the link and not from the
            // current one, so a save that follows the link has to resolve it from there.
            fs::create_symlink("store/real.txt", folder.dataFile());

            DataFile file(ProgramFolder::at(folder.path()));
            // A link to a missing file reads as no file, so the save that follows may make the
            // target.
            CHECK(readToTheEnd(file) == row.targetExists);
            CHECK(saveRecords(file, 2));

            CHECK(fs::is_symlink(folder.dataFile()));
            CHECK(fs::read_symlink(folder.dataFile()).string() == "store/real.txt");
            CHECK(readBytes(store / "real.txt") == savedBytes(2));
            // The mode is checked only where there was one to keep; a target made by the save gets
            // what the umask leaves.
            if (row.targetExists)
                CHECK(fs::status(store / "real.txt").permissions() == fs::perms(0640));
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt", "store"});
            // The new file belongs beside the target, so this is where a leftover temporary would
            // lie.
            CHECK(entriesOf(store) == Names{"real.txt"});
        }
    }
}

TEST_CASE("nothing is named where the rename is refused")
{
    if (::geteuid() != 0)
        return notRunHere("marking a file append-only or immutable needs root");
    const struct
    {
        const char *name;
        bool onTheFolder;
        // An append-only folder accepts new names but lets none be renamed or removed, so a
        // temporary named there could not be taken back. An append-only or immutable file cannot
        // be replaced by a rename.
        int flags;
    } rows[] = {
        {"an append-only folder", true, int(FS_APPEND_FL)},
        {"an append-only data file", false, int(FS_APPEND_FL)},
        {"an immutable data file", false, int(FS_IMMUTABLE_FL)},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const GuardedFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            DataFile file(ProgramFolder::at(folder.path()));
            // The file is held whole before the flag is set, so the refusals below can only come
            // from the flag.
            REQUIRE(readToTheEnd(file));
            const fs::path flagged = row.onTheFolder ? folder.path() : folder.dataFile();
            if (!setFileFlags(flagged, row.flags))
                return notRunHere("this file system has no append-only or immutable files");

            // However many saves are refused, no temporary piles up.
            for (int save = 0; save < 3; ++save) {
                CAPTURE(save);
                CHECK_THROWS_AS(saveRecords(file, 2), StepFailed);
                CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
            }
            // Cleared here for the normal end of the case. If a check throws earlier,
            // GuardedFolder does it.
            REQUIRE(setFileFlags(flagged, 0));
            CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
        }
    }
}

TEST_CASE("a full disk keeps the previous file")
{
    if (::geteuid() != 0)
        return notRunHere("mounting a small disk needs root");
    // The disk holds 64 KiB and the previous file takes 16 of them.
    const struct
    {
        const char *name;
        // The old file leaves 48 KiB free. 10000 records go far beyond that while they are
        // written, and 1800 exceed it by so little that the last flush is what fails.
        int records;
    } rows[] = {
        {"the disk fills while writing", 10000},
        {"the disk fills on the last flush", 1800},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const GuardedFolder folder;
            // The small disk is mounted over the empty test folder and hides it until it is
            // unmounted.
            if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k") != 0)
                return notRunHere("cannot mount a small disk here");

            const std::string previous = savedBytes(500);
            // More than 12 and at most 16 KiB fill four pages of 4 KiB, which is what the sum of
            // 48 KiB left free rests on. If the record format changes, this fails before the case
            // can test something else unnoticed.
            REQUIRE((previous.size() > std::size_t{12} * 1024 && previous.size() <= std::size_t{16} * 1024));
            REQUIRE(savedBytes(1800).size() > 48 * 1024);
            writeBytes(folder.dataFile(), previous);
            // Makes sure that the old file fitted on the small disk in full, or the comparison at
            // the end would mean nothing.
            REQUIRE(readBytes(folder.dataFile()) == previous);

            {
                // It holds the folder open, which would keep the disk mounted.
                DataFile file(ProgramFolder::at(folder.path()));
                CHECK(!loadAndSave(file, row.records));
            }

            CHECK(readBytes(folder.dataFile()) == previous);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
            // Unmounting fails while anything on the disk is still open, so this also shows that
            // the file object let go of all it held after the failed save.
            CHECK(::umount(folder.path().c_str()) == 0);
        }
    }
}

TEST_CASE("the file-size limit keeps the previous file")
{
    const struct
    {
        const char *name;
        int records;
    } rows[] = {
        {"the limit is met while writing", 10000},
        {"the limit is met on the last flush", 500},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            // 8 KiB, which both rows exceed. With 10000 records the limit is met during the
            // writing, and with 500 at the last flush.
            constexpr rlim_t kLimit = rlim_t{8} * 1024;
            REQUIRE(savedBytes(row.records).size() > kLimit);
            const GuardedFolder folder;
            // Written before the limit is set, so it may be longer than the limit; reading is not
            // affected by it.
            const std::string previous = savedBytes(1000);
            writeBytes(folder.dataFile(), previous);

            const int records = row.records;
            const int result = runAs(Ids{::geteuid(), ::getegid(), {}}, [&folder, records] {
                const rlimit limit{kLimit, kLimit};
                // Going over the limit raises SIGXFSZ, which by default ends the process. Once the
                // signal is ignored, the write fails with an error that the save can report.
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
                    return 100;
                DataFile file(ProgramFolder::at(folder.path()));
                // A failed setup returned 100 above, which is neither of these values, so it
                // cannot pass for a refusal.
                return int(loadAndSave(file, records) ? SaveResult::Replaced : SaveResult::Refused);
            });
            CHECK(result == int(SaveResult::Refused));

            CHECK(readBytes(folder.dataFile()) == previous);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

TEST_CASE("the new file takes the name only from the file checked")
{
    // Between the check and the commit another program puts a file of its own
    // at the name: where there was none, or in place of the file checked,
    // which it moves away.
    const struct
    {
        const char *name;
        // Decides what the commit must find: the same file that was checked, or still nothing at
        // the name.
        bool hadAFile;
    } rows[] = {
        {"a file put at the name of a missing one", false},
        {"the file checked moved away and another put at its name", true},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const GuardedFolder folder;
            const fs::path movedAway = folder.path() / "movido.txt";
            if (row.hadAFile)
                writeBytes(folder.dataFile(), kPreviousBytes);
            DataFile file(ProgramFolder::at(folder.path()));
            // Not checked, because it is false in the row without a file. Both outcomes allow the
            // save to open.
            readToTheEnd(file);
            // The name is checked here, and the other program acts after it. In the portable cases
            // a file that appears before this step is replaced; one that appears after it must
            // stop the commit.
            file.OpenDataFileForWriting();
            file.WriteRecord({u"uno", u"dos", u"c"});
            if (row.hadAFile)
                fs::rename(folder.dataFile(), movedAway);
            // Four records, unlike both the old file and the save, so the last comparison shows
            // whose file is at the name.
            writeBytes(folder.dataFile(), savedBytes(4));

            CHECK_THROWS_AS(file.CommitSave(), StepFailed);
            file.CloseDataFile();

            CHECK(readBytes(folder.dataFile()) == savedBytes(4));
            if (row.hadAFile)
                CHECK(readBytes(movedAway) == kPreviousBytes);
            // The refused save leaves no file of its own: the folder holds the other program's
            // file and, where there was one, the file moved away.
            CHECK(entriesOf(folder.path()) == (row.hadAFile ? Names{"Datos.txt", "movido.txt"} : Names{"Datos.txt"}));
        }
    }
}
