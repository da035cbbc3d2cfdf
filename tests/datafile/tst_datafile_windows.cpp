// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "OwnFolderCase.h"
#include "WindowsFiles.h"
#include "WindowsPrograms.h"
#include "datafile/DataFile.h"
#include "datafile/DataFilePath.h"
#include "datafile/StepFailed.h"
#include "datafile/windows/FileHandle.h"

#include <doctest/doctest.h>

#include <filesystem>

// The data file's guards in Windows terms: the read-only attribute, share
// modes, the rename into place, and the executable's folder in UTF-16.

namespace fs = std::filesystem;

namespace {

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";
constexpr DWORD kShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The file opened by another program, with the given access and sharing.
FileHandle openElsewhere(const fs::path &path, DWORD access, DWORD sharing)
{
    return FileHandle(
        ::CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

// The copy of the program looks for its own folder: one that went through a
// code page, none of which holds all of these, would come back with question
// marks, and the copy would not find itself there.
TEST_CASE("the program's folder is found whatever characters its name holds")
{
    const TestFolder folder;
    const fs::path unusual = folder.path() / L"carpeta \u00F1 \u4E2D\u6587 \u0416";
    REQUIRE(fs::create_directory(unusual));
    const fs::path copy = unusual / PARES_TEST_PROGRAM;
    REQUIRE(fs::copy_file(ProgramFolder::ofRunningExecutable().path() / PARES_TEST_PROGRAM, copy));
    const std::wstring caseName(kOwnFolderCase, kOwnFolderCase + sizeof kOwnFolderCase - 1);
    CHECK(runProgram(L"\"" + copy.native() + L"\" --test-case=\"" + caseName + L"\"") == 0);
}

TEST_CASE("until it takes the old file's place the new one has the one temporary name")
{
    // No one else may open it meanwhile, and a kill leaves at most that name.
    const TestFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    DataFile file(ProgramFolder::at(folder.path()));
    REQUIRE(readToTheEnd(file));
    file.OpenDataFileForWriting();
    file.WriteRecord({u"uno", u"dos", u"c"});
    CHECK(entriesOf(folder.path()) == Names{".Datos.txt.saving", "Datos.txt"});
    CHECK(!openElsewhere(folder.path() / ".Datos.txt.saving", GENERIC_READ, kShareEverything));
    CHECK(::GetLastError() == ERROR_SHARING_VIOLATION);
}

TEST_CASE("a file marked read-only is never replaced")
{
    const struct
    {
        const char *name;
        DWORD attributes;
    } rows[] = {
        {"read-only", FILE_ATTRIBUTE_READONLY},
        {"read-only and hidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
        {"read-only and system", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const AttributedFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            REQUIRE(::SetFileAttributesW(folder.dataFile().c_str(), row.attributes));

            DataFile file(ProgramFolder::at(folder.path()));
            CHECK(readToTheEnd(file));
            CHECK_THROWS_AS(file.OpenDataFileForWriting(), StepFailed);
            CHECK_THROWS_AS(file.WriteRecord(Record(u"a", u"b", u"c")), StepFailed);
            file.CloseDataFile();

            CHECK(attributesOf(folder.dataFile()) == row.attributes);
            CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

// A program that locks the files it opens shares only reading.
TEST_CASE("a file another program holds is kept, and one it would take meanwhile is replaced")
{
    const TestFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    DataFile file(ProgramFolder::at(folder.path()));
    REQUIRE(readToTheEnd(file));

    FileHandle held = openElsewhere(folder.dataFile(), GENERIC_READ, FILE_SHARE_READ);
    REQUIRE(held);
    CHECK_THROWS_AS(file.OpenDataFileForWriting(), StepFailed);
    CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
    held.close();

    // Once the save holds the old file, no program can lock it until the new
    // one has taken its place.
    file.OpenDataFileForWriting();
    file.WriteRecord({numbered(u"caminó", 0), numbered(u"señal", 0), u"m"});
    CHECK(!openElsewhere(folder.dataFile(), GENERIC_READ, FILE_SHARE_READ));
    file.CommitSave();
    file.CloseDataFile();
    CHECK(readBytes(folder.dataFile()) == savedBytes(1));
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
}

TEST_CASE("a file that appeared while the save was written is kept")
{
    const TestFolder folder;
    DataFile file(ProgramFolder::at(folder.path()));
    REQUIRE(!readToTheEnd(file));
    file.OpenDataFileForWriting();
    file.WriteRecord({u"uno", u"dos", u"c"});
    writeBytes(folder.dataFile(), kPreviousBytes);
    CHECK_THROWS_AS(file.CommitSave(), StepFailed);
    file.CloseDataFile();

    CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
}

// While the program reads the file, others may write, rename and delete it;
// once the read is over, it holds the file no longer.
TEST_CASE("reading locks no one out")
{
    const TestFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes + kPreviousBytes);
    const fs::path renamed = folder.path() / "renamed.txt";
    DataFile file(ProgramFolder::at(folder.path()));
    file.OpenDataFileForReading();
    Record record;
    file.ReadRecord(record);

    CHECK(openElsewhere(folder.dataFile(), GENERIC_WRITE, FILE_SHARE_READ));
    CHECK(::MoveFileExW(folder.dataFile().c_str(), renamed.c_str(), 0));
    CHECK(file.ReadRecord(record).whole());
    CHECK(record.word1 == u"viejo");
    CHECK(::DeleteFileW(renamed.c_str()));
    file.CloseDataFile();

    writeBytes(folder.dataFile(), kPreviousBytes);
    CHECK(readToTheEnd(file));
    CHECK(openElsewhere(folder.dataFile(), GENERIC_READ | GENERIC_WRITE | DELETE, 0));
}
