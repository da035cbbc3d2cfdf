// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "OddFiles.h"
#include "OtherUsers.h"
#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"

#include <doctest/doctest.h>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Links in the way of the data file: which are followed, and that following
// them ends.

namespace fs = std::filesystem;

namespace {

// One whole record, three quoted fields and a line end, whose first word "viejo" tells a load of
// this list from a load of any other.
const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

// What a load and a save through the links did, as one child's result.
enum Outcome {
    // The values are separate bits, so that one number carries both results: a load to the end and
    // a save that replaced the file give 1 | 2 = 3, and a refusal of both gives 0.
    ReadNothing = 0,
    ReadToTheEnd = 1,
    Replaced = 2
};

// The save is tried even where the load failed, so ReadNothing means that neither went through. A
// save that throws StepFailed counts like one that returns false: the Replaced bit stays unset.
int loadAndSaveOutcome(const fs::path &folder)
{
    DataFile file(ProgramFolder::at(folder));
    const int read = readToTheEnd(file) ? ReadToTheEnd : ReadNothing;
    try {
        return read | (saveRecords(file, 2) ? Replaced : 0);
    } catch (const StepFailed &) {
        return read;
    }
}

// Loads and saves rounds times, each as a fresh start does; true when a load
// ever read the record that only the forbidden target holds.
bool readForbidden(const fs::path &folder, int rounds)
{
    // Set once and never cleared, so a single forbidden record in any round decides the result,
    // whatever the later rounds read.
    bool read = false;
    for (int round = 0; round < rounds; ++round) {
        DataFile file(ProgramFolder::at(folder));
        try {
            file.OpenDataFileForReading();
            Record record;
            while (!file.AtEndOfDataFile()) {
                file.ReadRecord(record);
                read = read || record.word1 == u"prohibido";
            }
            file.CloseDataFile();
            saveRecords(file, 1);
        } catch (const StepFailed &) {
            // A refused round is no error here, as the link may be the forbidden one at that
            // moment. The failure can come from the open, a read or the save, so the file may or
            // may not be open when it is closed here.
            file.CloseDataFile();
        }
    }
    return read;
}

} // namespace

TEST_CASE("a link is followed only where no other user planted it")
{
    if (::geteuid() != 0)
        return notRunHere("links and folders of other users need root");
    // The user who loads and saves is nobody; the links stand in the program's folder.
    const struct
    {
        const char *name;
        // Owner of the link under test: "way" where onTheWay is set, else Datos.txt itself.
        uid_t linkOwner;
        // Owner and mode are those of the program's folder, where the link stands, not of the
        // folder it leads to.
        uid_t folderOwner;
        int folderMode;
        bool onTheWay;
        // By these rows a link is followed where its owner is the user who loads or the folder's
        // owner, or where only the folder's owner may write the folder. Another user's link in a
        // 01777 folder of root's is refused, while the same link in a 01777 folder of that other
        // user's is followed.
        bool followed;
    } rows[] = {
        {"the user's own link in a shared folder", kNobody, 0, 01777, false, true},
        {"another user's link in a shared folder with the sticky bit", kOtherUser, 0, 01777, false, false},
        {"another user's link in a folder anyone may write", kOtherUser, 0, 0777, false, false},
        {"another user's link in a folder its group may write", kOtherUser, 0, 0775, false, false},
        {"another user's link in a folder only its owner may write", kOtherUser, 0, 0755, false, true},
        {"another user's link in a shared folder of that user's", kOtherUser, kOtherUser, 01777, false, true},
        {"root's link in root's shared folder", 0, 0, 01777, false, true},
        {"another user's link to a folder, on the way to the file", kOtherUser, 0, 01777, true, false},
        {"another user's link to a folder, in a folder only its owner may write", kOtherUser, 0, 0755, true, true},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            // The target is nobody's own file in nobody's own folder.
            const TestFolder folder;
            // Nobody has to pass through this folder to reach both folders in it.
            fs::permissions(folder.path(), fs::perms(0755));
            const fs::path store = folder.path() / "store";
            const fs::path program = folder.path() / "program";
            fs::create_directory(store);
            fs::create_directory(program);
            writeBytes(store / "real.txt", kPreviousBytes);
            // With the folder and the file nobody's own, a refused row fails on account of the
            // link and not for want of rights on its target.
            REQUIRE(::chown(store.c_str(), kNobody, kNobody) == 0);
            REQUIRE(::chown((store / "real.txt").c_str(), kNobody, kNobody) == 0);
            const fs::path dataFile = program / "Datos.txt";
            if (row.onTheWay) {
                // Two links in a chain: Datos.txt leads to way/real.txt, and way leads to
                // ../store. Datos.txt is nobody's own here, so the row turns on the owner of "way"
                // alone.
                REQUIRE(makeFileOfKind(fs::file_type::symlink, dataFile, "way/real.txt"));
                REQUIRE(::lchown(dataFile.c_str(), kNobody, kNobody) == 0);
                REQUIRE(makeFileOfKind(fs::file_type::symlink, program / "way", "../store"));
                REQUIRE(::lchown((program / "way").c_str(), row.linkOwner, row.linkOwner) == 0);
            } else {
                REQUIRE(makeFileOfKind(fs::file_type::symlink, dataFile, "../store/real.txt"));
                // lchown changes the link itself, where chown would follow it and change the owner
                // of real.txt.
                REQUIRE(::lchown(dataFile.c_str(), row.linkOwner, row.linkOwner) == 0);
            }
            REQUIRE(::chown(program.c_str(), row.folderOwner, row.folderOwner) == 0);
            // chmod sets the mode exactly, while a mode given at creation would lose the bits in
            // the umask, such as the group's and others' right to write.
            REQUIRE(::chmod(program.c_str(), mode_t(row.folderMode)) == 0);

            const int outcome = runAs({kNobody, kNobody, {}}, [&program] { return loadAndSaveOutcome(program); });
            CHECK(outcome == (row.followed ? ReadToTheEnd | Replaced : ReadNothing));
            CHECK(readBytes(store / "real.txt") == (row.followed ? savedBytes(2) : kPreviousBytes));
            // The save replaces the file at the end of the links and leaves the link itself
            // standing.
            CHECK(fs::is_symlink(dataFile));
            // Nor may a save, done or refused, leave a file of its own beside the target.
            CHECK(entriesOf(store) == Names{"real.txt"});
        }
    }
}

TEST_CASE("links that go round fail at once")
{
    // Each link named "Datos.txt" or "link N" points to the next one of the list.
    Names fortyInARow{"Datos.txt"};
    // Datos.txt and link 1 to link 39 make forty names. Followed by real.txt, all forty are links;
    // with link 40 put in between there are forty-one, one more than Linux follows in resolving a
    // path.
    for (int i = 1; i < 40; ++i)
        fortyInARow.push_back("link " + std::to_string(i));
    const auto then = [&fortyInARow](const Names &more) {
        Names links = fortyInARow;
        links.insert(links.end(), more.begin(), more.end());
        return links;
    };
    const struct
    {
        const char *name;
        Names links;
        bool followed;
    } rows[] = {
        {"a link to itself", {"Datos.txt", "Datos.txt"}, false},
        {"two links to each other", {"Datos.txt", "link 1", "Datos.txt"}, false},
        {"forty links in a row reach the file", then({"real.txt"}), true},
        {"forty-one are too many", then({"link 40", "real.txt"}), false},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            writeBytes(folder.path() / "real.txt", kPreviousBytes);
            // The last name serves only as a target, so the loop stops one short of it. For
            // Datos.txt, link 1, Datos.txt, the first round points Datos.txt to link 1 and the
            // second points link 1 back.
            for (std::size_t i = 0; i + 1 < row.links.size(); ++i) {
                const fs::path link = folder.path() / row.links[i];
                if (!fs::is_symlink(link))
                    REQUIRE(makeFileOfKind(fs::file_type::symlink, link, row.links[i + 1]));
            }

            // A loop that never ended would meet the alarm.
            const int outcome = runAs({::geteuid(), ::getegid(), {}}, [&folder] {
                ::alarm(10);
                return loadAndSaveOutcome(folder.path());
            });
            CHECK(outcome == (row.followed ? ReadToTheEnd | Replaced : ReadNothing));
            CHECK(readBytes(folder.path() / "real.txt") == (row.followed ? savedBytes(2) : kPreviousBytes));
        }
    }
}

TEST_CASE("the link checked is the link followed")
{
    if (::geteuid() != 0)
        return notRunHere("another user's link needs root");
    // Nobody's own link and another user's, which must not be followed, trade
    // names all the time that nobody loads and saves through Datos.txt.
    constexpr int kRounds = 300;
    const TestFolder folder;
    fs::permissions(folder.path(), fs::perms(0755));
    const fs::path store = folder.path() / "store";
    const fs::path program = folder.path() / "program";
    fs::create_directory(store);
    fs::create_directory(program);
    const std::string forbiddenBytes = "\"prohibido\",\"x\",\"r\"\r\n";
    writeBytes(store / "real.txt", kPreviousBytes);
    // This file becomes nobody's own as well, so its permissions would not stop a load that
    // followed the planted link; its first word would then give the load away.
    writeBytes(store / "forbidden.txt", forbiddenBytes);
    for (const char *name : {"", "real.txt", "forbidden.txt"})
        REQUIRE(::chown((store / name).c_str(), kNobody, kNobody) == 0);
    const fs::path ownLink = program / "Datos.txt";
    const fs::path plantedLink = program / "planted";
    REQUIRE(makeFileOfKind(fs::file_type::symlink, ownLink, "../store/real.txt"));
    REQUIRE(::lchown(ownLink.c_str(), kNobody, kNobody) == 0);
    REQUIRE(makeFileOfKind(fs::file_type::symlink, plantedLink, "../store/forbidden.txt"));
    REQUIRE(::lchown(plantedLink.c_str(), kOtherUser, kOtherUser) == 0);
    // In a shared folder with the sticky bit another user's link must be refused, while nobody's
    // own is still followed.
    REQUIRE(::chmod(program.c_str(), 01777) == 0);

    std::atomic<bool> loaded = false;
    std::thread exchanger([&] {
        // RENAME_EXCHANGE swaps the two names in one step, so Datos.txt is a link at every moment
        // and a round never finds the name missing because of a swap.
        while (!loaded)
            ::renameat2(AT_FDCWD, ownLink.c_str(), AT_FDCWD, plantedLink.c_str(), RENAME_EXCHANGE);
    });
    const int outcome = runAs({kNobody, kNobody, {}}, [&] { return readForbidden(program, kRounds) ? 1 : 0; });
    // The flag has to be set before the join, or the thread would never leave its loop. The checks
    // wait for the join, so that no swap runs beneath them.
    loaded = true;
    exchanger.join();

    CHECK(outcome == 0);
    CHECK(readBytes(store / "forbidden.txt") == forbiddenBytes);
    // Saves through nobody's own link went on meanwhile.
    CHECK(readBytes(store / "real.txt") == savedBytes(1));
    // Which link ends up under which name depends on the number of swaps, so only their being
    // links is checked.
    CHECK(fs::is_symlink(ownLink));
    CHECK(fs::is_symlink(plantedLink));
}

TEST_CASE("a folder put at the program folder's name is never entered")
{
    // Once the program's folder is open, another user who may write the folder
    // above it renames it away and makes one of their own at its name.
    enum Planted {
        Nothing,
        AListOfItsOwn,
        ALinkToAnotherFile
    };
    const struct
    {
        const char *name;
        Planted planted;
    } rows[] = {
        {"an empty folder gets no file", Nothing},
        {"a list in it is neither read nor replaced", AListOfItsOwn},
        {"a link in it is not followed", ALinkToAnotherFile},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            const fs::path program = folder.path() / "program";
            const fs::path movedAway = folder.path() / "moved away";
            const fs::path victim = folder.path() / "victim.txt";
            const std::string plantedBytes = "\"ajeno\",\"x\",\"r\"\r\n";
            fs::create_directory(program);
            writeBytes(program / "Datos.txt", kPreviousBytes);
            writeBytes(victim, plantedBytes);
            // Made before the rename, as the test is about a folder already open when its name is
            // taken over.
            DataFile file(ProgramFolder::at(program));

            fs::rename(program, movedAway);
            fs::create_directory(program);
            if (row.planted == AListOfItsOwn)
                writeBytes(program / "Datos.txt", plantedBytes);
            if (row.planted == ALinkToAnotherFile)
                REQUIRE(makeFileOfKind(fs::file_type::symlink, program / "Datos.txt", victim));
            // Taken after the planting and before the load, so that a file the save left in the
            // planted folder would show as a new name.
            const Names plantedEntries = entriesOf(program);

            Record record;
            // A failure is not reported here: the record then lacks "viejo" and the check of its
            // first word fails.
            try {
                file.OpenDataFileForReading();
                file.ReadRecord(record);
            } catch (const StepFailed &) {
            }
            file.CloseDataFile();
            CHECK(record.word1 == u"viejo");
            CHECK(loadAndSave(file, 2));
            // The save has to land in the folder that was opened, under whatever name it now has.
            CHECK(readBytes(movedAway / "Datos.txt") == savedBytes(2));
            CHECK(entriesOf(movedAway) == Names{"Datos.txt"});
            CHECK(entriesOf(program) == plantedEntries);
            CHECK(readBytes(victim) == plantedBytes);
            if (row.planted == AListOfItsOwn)
                CHECK(readBytes(program / "Datos.txt") == plantedBytes);
        }
    }
}
