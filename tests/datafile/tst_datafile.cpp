// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "OwnFolderCase.h"
#include "datafile/DataFile.h"
#include "datafile/DataFilePath.h"
#include "datafile/StepFailed.h"

#include <doctest/doctest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

// The data file on every platform; what is one platform's alone is in
// tst_datafile_posix.cpp and tst_datafile_windows.cpp.

namespace fs = std::filesystem;

namespace {

// What a case puts at the data file's name before it tries a save. Finding exactly these bytes
// afterwards shows that the save left the old file alone.
const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

// The current folder while it lives.
class CurrentFolder
{
public:
    // The old folder is taken in the initialiser, before the body changes it. If the change
    // throws, the destructor does not run, and none is needed, as the process has not moved.
    explicit CurrentFolder(const fs::path &folder)
        : previous_(fs::current_path())
    {
        fs::current_path(folder);
    }
    // The current folder belongs to the whole process, so it is put back when the scope ends, also
    // when a failed REQUIRE throws out of it. A TestFolder declared before this object is
    // destroyed after it, so the process has left that folder by then.
    ~CurrentFolder() { fs::current_path(previous_); }
    CurrentFolder(const CurrentFolder &) = delete;
    CurrentFolder &operator=(const CurrentFolder &) = delete;

private:
    // current_path() gives an absolute path, so this one still leads back after the change.
    fs::path previous_;
};

// A read that fails: a folder, which is not read, at the data file's name.
void failARead(const TestFolder &folder, DataFile &file)
{
    // The result is not checked, because a name with nothing at it will do as well.
    fs::remove(folder.dataFile());
    // create_directory gives false for a folder that already exists, so this also proves that the
    // name was free.
    REQUIRE(fs::create_directory(folder.dataFile()));
    REQUIRE(!readToTheEnd(file));
    // The folder is empty, so a plain remove takes it away. The name is left free, and the caller
    // decides what stands there next.
    fs::remove(folder.dataFile());
}

} // namespace

TEST_CASE("the path is Datos.txt in the given directory")
{
    // generic_string() writes forward slashes on Windows too, so one expected text serves every
    // platform. The second check shows that a relative folder stays relative here.
    CHECK(DataFilePath("/some/where").generic_string() == "/some/where/Datos.txt");
    CHECK(DataFilePath("rel").generic_string() == "rel/Datos.txt");
}

TEST_CASE(kOwnFolderCase)
{
    const TestFolder elsewhere;
    // Declared outside the block so that the checks run after the current folder is restored.
    ProgramFolder folder;
    {
        const CurrentFolder current(elsewhere.path());
        folder = ProgramFolder::ofRunningExecutable();
    }
    CHECK(folder.known());
    CHECK(folder.path().is_absolute());
    // This tells the two folders apart: the current one during the lookup was a fresh test folder,
    // which would also give an absolute path but does not hold the program.
    CHECK(fs::exists(folder.path() / PARES_TEST_PROGRAM));
}

TEST_CASE("a folder is told by what it is, not by its name")
{
    const TestFolder folder;
    const fs::path first = folder.path() / "first";
    fs::create_directory(first);
    const ProgramFolder opened = ProgramFolder::at(first);
    REQUIRE(opened.known());
    CHECK(!opened.identity().empty());
    CHECK(ProgramFolder::at(first).identity() == opened.identity());
    // A folder made with no path has an empty identity, so the check above that a real one is not
    // empty means something.
    CHECK(ProgramFolder().identity().empty());

    // The first folder moves to another name and a new one takes its old name. Comparing paths
    // would now give the wrong answer twice. The first is renamed and not deleted, since a file
    // system may give a deleted folder's number to the next one made.
    fs::rename(first, folder.path() / "renamed");
    fs::create_directory(first);
    CHECK(ProgramFolder::at(folder.path() / "renamed").identity() == opened.identity());
    CHECK(ProgramFolder::at(first).identity() != opened.identity());
}

TEST_CASE("saves and loads many records")
{
    constexpr int kRecords = 32768;
    const TestFolder folder;
    DataFile file(ProgramFolder::at(folder.path()));
    REQUIRE(saveRecords(file, kRecords));
    CHECK(readBytes(folder.dataFile()) == savedBytes(kRecords));
    // The listing shows that no temporary of the save is left beside the file.
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});

    file.OpenDataFileForReading();
    Record record;
    // One flag gathers the result of the whole loop, so that a difference gives one failure and
    // not thousands. The && stops reading at the first difference, and the end-of-file check after
    // the loop then fails too.
    bool allRead = true;
    for (int i = 0; i < kRecords; ++i) {
        // The end is asked for before the read, so a file that ends early fails here. Record 5,
        // for example, must give back numbered(u"caminó", 5), numbered(u"señal", 5) and u"m", so
        // the accented letters have to survive both ways.
        allRead = allRead && !file.AtEndOfDataFile() && file.ReadRecord(record).whole()
            && record == Record{numbered(u"caminó", i), numbered(u"señal", i), u"m"};
    }
    CHECK(allRead);
    CHECK(file.AtEndOfDataFile());
    // Reading at the end of an open file reports no fields and does not throw, unlike reading with
    // no file open.
    CHECK(file.ReadRecord(record).fieldsRead == 0);
    file.CloseDataFile();
    // Asked after closing: what was held of the file outlives the open file, because a later save
    // depends on it.
    CHECK(file.HeldOfDataFile() == DataFile::Held::WholeFile);
}

TEST_CASE("a save creates a missing file")
{
    const struct
    {
        const char *name;
        int records;
    } rows[] = {
        {"no records give an empty file", 0},
        {"two records", 2},
    };
    for (const auto &row : rows) {
        // doctest runs the case again for each row and enters one row's subcase at a time, so a
        // row starts with a fresh folder. The subcases share this source line, so their names must
        // differ to be told apart.
        SUBCASE(row.name)
        {
            const TestFolder folder;
            DataFile file(ProgramFolder::at(folder.path()));
            // Nothing was read before this save. That is allowed because no file stands at the
            // name, so there is nothing to lose.
            CHECK(saveRecords(file, row.records));
            CHECK(readBytes(folder.dataFile()) == savedBytes(row.records));
            CHECK(fs::file_size(folder.dataFile()) == savedBytes(row.records).size());
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

TEST_CASE("reading a missing file fails")
{
    const TestFolder folder;
    DataFile file(ProgramFolder::at(folder.path()));
    CHECK_THROWS_AS(file.OpenDataFileForReading(), StepFailed);
    // With the open failed, the end counts as reached, so a loop that reads until the end stops at
    // once.
    CHECK(file.AtEndOfDataFile());
    // NoFile is kept apart from a read that failed: after it a save may go ahead, as the table of
    // reads before a save shows.
    CHECK(file.HeldOfDataFile() == DataFile::Held::NoFile);
    file.CloseDataFile();
    // Opening for reading must not create the file.
    CHECK(entriesOf(folder.path()).empty());
}

TEST_CASE("nothing open")
{
    const TestFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    DataFile file(ProgramFolder::at(folder.path()));
    // Closing with nothing open does nothing, however often it is called.
    file.CloseDataFile();
    file.CloseDataFile();
    CHECK(file.AtEndOfDataFile());
    // Marks that no read would give, so that a refused read which still touched the record shows
    // below.
    Record record{u"?", u"?", u"?"};
    CHECK_THROWS_AS(file.ReadRecord(record), StepFailed);
    CHECK_THROWS_AS(file.KeepRestOfDataFile(), StepFailed);
    CHECK(record == Record{u"?", u"?", u"?"});
    CHECK_THROWS_AS(file.WriteRecord(Record{u"a", u"b", u"c"}), StepFailed);
    CHECK_THROWS_AS(file.CommitSave(), StepFailed);

    file.OpenDataFileForReading();
    file.CloseDataFile();
    // After a close the object is back where it started: a read is refused although the file was
    // open a moment ago.
    CHECK_THROWS_AS(file.ReadRecord(record), StepFailed);
    CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
}

TEST_CASE("uses the given directory, not the current one")
{
    const TestFolder folder;
    const fs::path elsewhere = folder.path() / "elsewhere";
    const fs::path home = folder.path() / "home";
    fs::create_directories(elsewhere);
    fs::create_directories(home);
    // A decoy of the same name in the folder that will be current. Its words differ from those at
    // home, so record.word1 tells which file was read.
    writeBytes(elsewhere / "Datos.txt", "\"wrong\",\"file\",\"x\"\r\n");
    writeBytes(home / "Datos.txt", kPreviousBytes);

    Record record;
    bool saved = false;
    {
        const CurrentFolder current(elsewhere);
        // Made after the current folder changed and destroyed before it is restored, so the load
        // and the save both run with the decoy close by.
        DataFile file(ProgramFolder::at(home));
        file.OpenDataFileForReading();
        file.ReadRecord(record);
        file.CloseDataFile();
        saved = loadAndSave(file, 1);
    }

    CHECK(record.word1 == u"viejo");
    CHECK(saved);
    CHECK(readBytes(home / "Datos.txt") == savedBytes(1));
    CHECK(readBytes(elsewhere / "Datos.txt") == "\"wrong\",\"file\",\"x\"\r\n");
    // Not even a temporary may have been put in the current folder.
    CHECK(entriesOf(elsewhere) == Names{"Datos.txt"});
}

TEST_CASE("a folder named like the data file is refused")
{
    const TestFolder folder;
    fs::create_directory(folder.dataFile());
    DataFile file(ProgramFolder::at(folder.path()));
    CHECK_THROWS_AS(file.OpenDataFileForReading(), StepFailed);
    // Writing is refused as well as reading, so the folder is not swapped for a file.
    CHECK_THROWS_AS(file.OpenDataFileForWriting(), StepFailed);
    CHECK(fs::is_directory(folder.dataFile()));
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
}

TEST_CASE("saving into a missing directory fails")
{
    const TestFolder folder;
    DataFile file(ProgramFolder::at(folder.path() / "missing"));
    CHECK_THROWS_AS(file.OpenDataFileForWriting(), StepFailed);
    file.CloseDataFile();
    // The failed save did not make the missing folder either.
    CHECK(entriesOf(folder.path()).empty());
}

namespace {

// The ways in which a begun save ends without its commit. In each of them the old file has to stay
// as it was.
enum class SaveEnd {
    UnencodableWord,
    ClosedUncommitted,
    OpenForReading,
    OpenForWriting,
    Destroyed
};

} // namespace

TEST_CASE("unfinished saves are discarded")
{
    const struct
    {
        const char *name;
        SaveEnd end;
    } rows[] = {
        {"a word that cannot be encoded fails the whole save", SaveEnd::UnencodableWord},
        {"closing a save not committed discards it", SaveEnd::ClosedUncommitted},
        {"opening for reading discards the save", SaveEnd::OpenForReading},
        {"opening for writing discards the save", SaveEnd::OpenForWriting},
        {"destroying the file object discards the save", SaveEnd::Destroyed},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            // Held by pointer so that one row can destroy the object in the middle of its save,
            // before the bytes are checked.
            auto file = std::make_unique<DataFile>(ProgramFolder::at(folder.path()));
            // The old file must be held whole first, or the save would be refused when it opens
            // and the row would never reach its point.
            REQUIRE(readToTheEnd(*file));
            file->OpenDataFileForWriting();
            file->WriteRecord({u"uno", u"dos", u"c"});
            switch (row.end) {
            case SaveEnd::UnencodableWord:
                CHECK_THROWS_AS(file->WriteRecord(Record{u"中", u"dos", u"c"}), StepFailed);
                // A good record after the bad one is refused too, and so is the commit. Otherwise
                // a file without the failed word would replace the old one.
                CHECK_THROWS_AS(file->WriteRecord(Record{u"tres", u"cuatro", u"c"}), StepFailed);
                CHECK_THROWS_AS(file->CommitSave(), StepFailed);
                break;
            case SaveEnd::ClosedUncommitted:
                file->CloseDataFile();
                CHECK_THROWS_AS(file->CommitSave(), StepFailed);
                break;
            case SaveEnd::OpenForReading: {
                file->OpenDataFileForReading();
                Record record;
                file->ReadRecord(record);
                // The read must give the old file's word and not "uno", which the discarded save
                // had taken.
                CHECK(record.word1 == u"viejo");
                file->CloseDataFile();
                break;
            }
            case SaveEnd::OpenForWriting:
                // This second save is left open, so the reset below discards it in turn.
                file->OpenDataFileForWriting();
                break;
            case SaveEnd::Destroyed:
                file.reset();
                break;
            }
            // Ends the object before the folder is looked at. For the row that has already
            // destroyed it, the pointer is null and this does nothing.
            file.reset();

            CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

namespace {

// What the file object has been through when the save under test begins. This history decides
// whether the save may replace what stands at the name.
enum class ReadBeforeSave {
    Never,
    ToTheEnd,
    PartWay,
    ToTheEndThenForgotten,
    NoFile,
    NoFileThenOneAppeared,
    FailedThenAFile,
    FailedThenNothingThenASave
};

} // namespace

TEST_CASE("only a file held whole is replaced")
{
    using enum ReadBeforeSave;
    const struct
    {
        const char *name;
        ReadBeforeSave read;
        // Whether the save goes through. For the row with no file at all it means that one is
        // made.
        bool replaced;
    } rows[] = {
        {"a file never read is kept", Never, false},
        {"a file read to its end is replaced", ToTheEnd, true},
        {"a file read part-way is kept", PartWay, false},
        {"a file whose read was forgotten is kept", ToTheEndThenForgotten, false},
        {"no file before, none now: one is made", NoFile, true},
        {"no file at the read: one made since is replaced, the last save wins", NoFileThenOneAppeared, true},
        {"a file that could not be read at all is kept", FailedThenAFile, false},
        {"after a failed read, a save that made the file may replace it again", FailedThenNothingThenASave, true},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            // Three records on disk against two in the save, so the bytes alone tell which of them
            // is there at the end.
            const std::string threeRecords = savedBytes(3);
            if (row.read != NoFile && row.read != NoFileThenOneAppeared)
                writeBytes(folder.dataFile(), threeRecords);

            DataFile file(ProgramFolder::at(folder.path()));
            Record record;
            switch (row.read) {
            case Never:
                break;
            case ToTheEnd:
                REQUIRE(readToTheEnd(file));
                break;
            // One record of three is read and the rest is not kept, so replacing the file would
            // lose two records that nobody holds.
            case PartWay:
                file.OpenDataFileForReading();
                file.ReadRecord(record);
                file.CloseDataFile();
                break;
            case ToTheEndThenForgotten:
                REQUIRE(readToTheEnd(file));
                // The file was held whole until this call, so it alone turns the outcome from
                // replaced to kept.
                file.ForgetLastRead();
                break;
            case NoFile:
                REQUIRE(!readToTheEnd(file));
                break;
            case NoFileThenOneAppeared:
                REQUIRE(!readToTheEnd(file));
                // The name was found empty at the read, so this file's records were never seen,
                // and yet the save replaces it.
                writeBytes(folder.dataFile(), threeRecords);
                break;
            case FailedThenAFile:
                // Here something did stand at the name and could not be read. The file that
                // appears next is therefore kept, unlike in the row before.
                failARead(folder, file);
                writeBytes(folder.dataFile(), threeRecords);
                break;
            case FailedThenNothingThenASave:
                failARead(folder, file);
                // The failed read leaves the name free, so this save can make the file. Its
                // content then comes from this object, and the next save may replace one record
                // with two.
                REQUIRE(saveRecords(file, 1));
                break;
            }

            // A refusal may come as false or as a throw. Either way this stays false.
            bool saved = false;
            try {
                saved = saveRecords(file, 2);
            } catch (const StepFailed &) {
            }
            CHECK(saved == row.replaced);
            CHECK(readBytes(folder.dataFile()) == (row.replaced ? savedBytes(2) : threeRecords));
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

namespace {

// What is read between keeping the rest and the two saves.
enum class ThenRead {
    Nothing,
    AFileToItsEnd,
    AFileThatFails
};

} // namespace

TEST_CASE("the rest of the file is written back")
{
    const std::string five = savedBytes(5);
    // Cutting five records at the length of two leaves the bytes of the last three. This counts on
    // the first two being written alike in both.
    const std::string lastThree = five.substr(savedBytes(2).size());
    const struct
    {
        const char *name;
        // A string with an explicit length, since one row holds a zero byte that would end a C
        // string. That row has 18 bytes; its first record, a,b,c with its line end, takes 7, and
        // the other 11 are the rest.
        std::string bytes;
        int recordsRead;
        ThenRead then;
        // What must follow the saved record, byte for byte. In the row with five fields on a line
        // the record takes "a","b","c" and the comma after it, so the rest starts at "d".
        std::string rest;
    } rows[] = {
        {"the records not read follow the records saved", five, 2, ThenRead::Nothing, lastThree},
        {"further fields of a line stay as they were",
         "\"a\",\"b\",\"c\",\"d\",\"e\"\r\n\"f\"\r\n",
         1,
         ThenRead::Nothing,
         "\"d\",\"e\"\r\n\"f\"\r\n"},
        {"blank lines, lone line ends and any byte stay as they were",
         std::string("a,b,c\r\n\r\n\n  x\x81\0y\rz", 18),
         1,
         ThenRead::Nothing,
         std::string("\r\n\n  x\x81\0y\rz", 11)},
        {"nothing past the records read writes nothing more", five, 5, ThenRead::Nothing, ""},
        {"a later read to the end drops the rest", five, 2, ThenRead::AFileToItsEnd, ""},
        // So that the rest goes only with a read that replaces it.
        {"a later read that fails keeps the rest", five, 2, ThenRead::AFileThatFails, lastThree},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            writeBytes(folder.dataFile(), row.bytes);

            DataFile file(ProgramFolder::at(folder.path()));
            file.OpenDataFileForReading();
            Record record;
            for (int i = 0; i < row.recordsRead; ++i)
                CHECK(file.ReadRecord(record).whole());
            // Must come before the close, since it throws with no file open. It takes in what is
            // left, so the end is reached and the file counts as held whole after two records of
            // five.
            file.KeepRestOfDataFile();
            CHECK(file.AtEndOfDataFile());
            file.CloseDataFile();
            CHECK(file.HeldOfDataFile() == DataFile::Held::WholeFile);
            switch (row.then) {
            case ThenRead::Nothing:
                break;
            case ThenRead::AFileToItsEnd:
                // A different file of four records, read to its end, takes the place of the one
                // whose rest was kept, so the saves below write their one record and nothing more.
                writeBytes(folder.dataFile(), savedBytes(4));
                REQUIRE(readToTheEnd(file));
                break;
            case ThenRead::AFileThatFails:
                // This also removes the data file, so the rest that the saves write can come only
                // from what the object kept.
                failARead(folder, file);
                break;
            }

            // The rest follows every save, not only the first.
            for (int save = 0; save < 2; ++save) {
                CAPTURE(save);
                CHECK(saveRecords(file, 1));
                // The second save replaces a file that already ends with the rest, which must
                // still be there once and not twice.
                CHECK(readBytes(folder.dataFile()) == savedBytes(1) + row.rest);
            }
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

TEST_CASE("an unknown folder is no folder")
{
    enum Found {
        NotFound,
        RelativeToTheCurrentOne,
        NotHoldingTheRunningExecutable
    };
    const struct
    {
        const char *name;
        Found found;
    } rows[] = {
        {"the program's folder was not found", NotFound},
        {"a folder relative to the current one", RelativeToTheCurrentOne},
        // As a folder put at the program folder's name would be.
        {"a folder whose file of the executable's name is another", NotHoldingTheRunningExecutable},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            const fs::path copy = folder.path() / PARES_TEST_PROGRAM;
            // The copy has the right name and the same bytes but is not the file being run, so
            // only a check of the file itself can tell them apart.
            REQUIRE(fs::copy_file(ProgramFolder::ofRunningExecutable().path() / PARES_TEST_PROGRAM, copy));

            // Both flags start at the value that fails, so the checks hold only if the block
            // really set them.
            bool read = true;
            bool writeFailed = false;
            {
                const CurrentFolder current(folder.path());
                // The current folder is the test folder, which exists and holds a data file. The
                // path "." is thus refused for being relative and not for leading nowhere.
                ProgramFolder programFolder = row.found == NotFound ? ProgramFolder()
                    : row.found == RelativeToTheCurrentOne          ? ProgramFolder::at(".")
                                                                    : ProgramFolder::holding(copy);
                CHECK(!programFolder.known());
                DataFile file(std::move(programFolder));
                read = readToTheEnd(file);
                try {
                    file.OpenDataFileForWriting();
                } catch (const StepFailed &) {
                    writeFailed = true;
                }
                file.CloseDataFile();
            }

            CHECK(!read);
            CHECK(writeFailed);
            CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt", PARES_TEST_PROGRAM});
        }
    }
}

TEST_CASE("a killed save's temporary is taken back")
{
    // What a save killed between naming its new file and the rename leaves.
    const TestFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    // Seven records, unlike the old file and the two to be saved, so any use of the leftover's
    // content would show. Its name must be free again at the end.
    writeBytes(folder.path() / ".Datos.txt.saving", savedBytes(7));

    DataFile file(ProgramFolder::at(folder.path()));
    CHECK(loadAndSave(file, 2));
    CHECK(readBytes(folder.dataFile()) == savedBytes(2));
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
}

TEST_CASE("a file changed while it is read counts as not read")
{
    // Longer than a chunk, so that the change falls between two reads.
    const std::string before = savedBytes(5000);
    const struct
    {
        const char *name;
        // The lambdas capture nothing, so they convert to plain function pointers; what they need
        // comes in as arguments.
        void (*change)(const fs::path &file, const std::string &bytes);
    } rows[] = {
        {"emptied", [](const fs::path &file, const std::string &) { fs::resize_file(file, 0); }},
        {"cut short", [](const fs::path &file, const std::string &bytes) { fs::resize_file(file, bytes.size() / 2); }},
        {"grown", [](const fs::path &file, const std::string &) { std::ofstream(file, std::ios::binary | std::ios::app) << kPreviousBytes; }},
        {"written over, the size kept",
         [](const fs::path &file, const std::string &bytes) {
             const fs::file_time_type written = fs::last_write_time(file);
             // Opening with in and out does not truncate, so the size never changes. The stream is
             // a temporary that is flushed and closed at the end of this statement; a later flush
             // would undo the time set next.
             std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << std::string(bytes.size(), ' ');
             // Two writes within one tick of the clock would keep the time.
             fs::last_write_time(file, written + std::chrono::seconds(2));
         }},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            writeBytes(folder.dataFile(), before);

            DataFile file(ProgramFolder::at(folder.path()));
            file.OpenDataFileForReading();
            Record record;
            // The change must come after reading has begun, and this first record proves that it
            // has.
            REQUIRE(file.ReadRecord(record).whole());
            row.change(folder.dataFile(), before);
            // The refused save has to leave the changed file, so these bytes and not the first
            // ones are compared at the end.
            const std::string changed = readBytes(folder.dataFile());
            // The loop may end by reaching the end or by a throw, and only the throw will do: an
            // emptied file must not pass for one that was read to its end.
            bool failed = false;
            try {
                while (!file.AtEndOfDataFile())
                    file.ReadRecord(record);
            } catch (const StepFailed &) {
                failed = true;
            }
            file.CloseDataFile();

            CHECK(failed);
            // Part of the file is held, so the save after it is refused and cannot drop the
            // records that were not read.
            CHECK(file.HeldOfDataFile() == DataFile::Held::PartOfTheFile);
            CHECK_THROWS_AS(file.OpenDataFileForWriting(), StepFailed);
            file.CloseDataFile();
            CHECK(readBytes(folder.dataFile()) == changed);
        }
    }
}
