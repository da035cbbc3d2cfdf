// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "WindowsFiles.h"
#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"
#include "datafile/windows/FileHandle.h"
#include "datafile/windows/WriteInPlace.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

// A list whose DACL a new file cannot take is written in place: its old bytes
// kept in a copy of the saver's own until the new ones are on the disk.

namespace fs = std::filesystem;

namespace {

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";
const std::wstring kCopyName = L"carpeta-Datos.txt";
constexpr DWORD kShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// As the save opens a list it writes in place.
constexpr DWORD kInPlaceAccess = FILE_READ_DATA | FILE_WRITE_DATA | FILE_READ_ATTRIBUTES;

FileHandle openList(const fs::path &path, DWORD access)
{
    return FileHandle(
        ::CreateFileW(path.c_str(), access, kShareEverything, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FILE_BASIC_INFO basicOf(HANDLE file)
{
    FILE_BASIC_INFO basic = {};
    REQUIRE(::GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic));
    return basic;
}

// As the save's messages name a path.
std::string utf8Of(const fs::path &path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

bool keepsNoCopy(const LocalAppData &state)
{
    return !fs::exists(state.keptCopies()) || fs::is_empty(state.keptCopies());
}

// What the failed write told, or empty where it did not fail.
std::string failureOf(HANDLE list, std::string_view bytes)
{
    try {
        writeInPlace(list, kCopyName, bytes);
    } catch (const StepFailed &failure) {
        return failure.what();
    }
    return {};
}

} // namespace

TEST_CASE("a list written in place holds the new bytes whole and stays the same file")
{
    const struct
    {
        const char *name;
        std::string before;
        std::string after;
    } rows[] = {
        {"growing", savedBytes(2), savedBytes(400)},
        {"shrinking", savedBytes(400), savedBytes(2)},
        {"as long", savedBytes(3), std::string(savedBytes(3).size(), 'x')},
        {"emptied", savedBytes(3), ""},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const AttributedFolder folder;
            const LocalAppData state;
            writeBytes(folder.dataFile(), row.before);
            REQUIRE(::SetFileAttributesW(folder.dataFile().c_str(), FILE_ATTRIBUTE_HIDDEN));
            const FileHandle list = openList(folder.dataFile(), kInPlaceAccess | FILE_WRITE_ATTRIBUTES);
            REQUIRE(list);
            // 1 January 2001, long before any file of the run was made.
            const LONGLONG created = 126227808000000000;
            const FILETIME time = {DWORD(created), DWORD(created >> 32)};
            REQUIRE(::SetFileTime(list.get(), &time, nullptr, nullptr));
            const bool keepsCreationTime = basicOf(list.get()).CreationTime.QuadPart == created;
            const std::optional<FileIdentity> identity = identityOf(list.get());

            CHECK(failureOf(list.get(), row.after).empty());

            CHECK(identityOf(openList(folder.dataFile(), FILE_READ_ATTRIBUTES).get()) == identity);
            if (keepsCreationTime)
                CHECK(basicOf(list.get()).CreationTime.QuadPart == created);
            CHECK(attributesOf(folder.dataFile()) == FILE_ATTRIBUTE_HIDDEN);
            CHECK(readBytes(folder.dataFile()) == row.after);
            // The copy was made there, and is gone.
            CHECK(fs::is_directory(state.keptCopies()));
            CHECK(keepsNoCopy(state));
        }
    }
}

// A handle that may read the list but not write it fails at the first step
// that changes it: where the list grows, the reservation, before a byte is
// overwritten; where it does not, the write.
TEST_CASE("a write in place that fails keeps the old bytes' copy once the list may be touched")
{
    const struct
    {
        const char *name;
        std::string before;
        std::string after;
        bool copyKept;
    } rows[] = {
        {"growing: no room reserved", savedBytes(2), savedBytes(100), false},
        {"shrinking: no byte written", savedBytes(100), savedBytes(2), true},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const AttributedFolder folder;
            const LocalAppData state;
            writeBytes(folder.dataFile(), row.before);
            const FileHandle list = openList(folder.dataFile(), FILE_READ_DATA | FILE_READ_ATTRIBUTES);
            REQUIRE(list);

            const std::string failure = failureOf(list.get(), row.after);

            CHECK(!failure.empty());
            CHECK(readBytes(folder.dataFile()) == row.before);
            const fs::path copy = state.keptCopies() / kCopyName;
            CHECK(fs::exists(copy) == row.copyKept);
            if (row.copyKept) {
                CHECK(failure.find(utf8Of(copy)) != std::string::npos);
                CHECK(readBytes(copy) == row.before);
                // Only the saver may read it.
                CHECK(daclOf(copy).find(";;;WD)") == std::string::npos);
                CHECK(daclOf(copy).find(";;;BU)") == std::string::npos);
            }
        }
    }
}

TEST_CASE("a copy this list already has is never overwritten")
{
    const AttributedFolder folder;
    const LocalAppData state;
    writeBytes(folder.dataFile(), kPreviousBytes);
    REQUIRE(fs::create_directory(state.keptCopies()));
    const fs::path copy = state.keptCopies() / kCopyName;
    writeBytes(copy, savedBytes(4));
    const FileHandle list = openList(folder.dataFile(), kInPlaceAccess);
    REQUIRE(list);

    CHECK(failureOf(list.get(), savedBytes(2)).find(utf8Of(copy)) != std::string::npos);

    CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
    CHECK(readBytes(copy) == savedBytes(4));
}

// A kill while the copy was made leaves it under another name, which a start
// never names; the next write in place makes its copy afresh.
TEST_CASE("a copy cut short is taken for none")
{
    const AttributedFolder folder;
    const LocalAppData state;
    const std::string previous = savedBytes(100);
    writeBytes(folder.dataFile(), previous);
    REQUIRE(fs::create_directory(state.keptCopies()));
    const fs::path cutShort = state.keptCopyOf(folder.path()).native() + L".partial";
    writeBytes(cutShort, "\"corto");

    DataFile file(ProgramFolder::at(folder.path()));
    CHECK(readToTheEnd(file));
    CHECK(file.HeldOfDataFile() == DataFile::Held::WholeFile);

    // A handle that may not write keeps the copy, made whole.
    const FileHandle list = openList(folder.dataFile(), FILE_READ_DATA | FILE_READ_ATTRIBUTES);
    REQUIRE(list);
    const std::wstring copyName = state.keptCopyOf(folder.path()).filename().native();
    CHECK_THROWS_AS(writeInPlace(list.get(), copyName, savedBytes(2)), StepFailed);
    CHECK(readBytes(state.keptCopyOf(folder.path())) == previous);
    CHECK(!fs::exists(cutShort));
}

TEST_CASE("a copy kept by a write in place that did not end refuses saves until it is gone")
{
    const TestFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    const LocalAppData state;
    REQUIRE(fs::create_directory(state.keptCopies()));
    const fs::path copy = state.keptCopyOf(folder.path());
    writeBytes(copy, savedBytes(4));

    std::ostringstream told;
    std::streambuf *const standardError = std::cerr.rdbuf(told.rdbuf());
    DataFile file(ProgramFolder::at(folder.path()));
    const bool read = readToTheEnd(file);
    std::cerr.rdbuf(standardError);

    CHECK(read);
    CHECK(file.HeldOfDataFile() == DataFile::Held::PartOfTheFile);
    CHECK(told.str().find(utf8Of(copy)) != std::string::npos);
    CHECK_THROWS_AS(saveRecords(file, 2), StepFailed);
    CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
    CHECK(readBytes(copy) == savedBytes(4));

    // Put back, or looked at and found not needed: the next load reads whole.
    fs::remove(copy);
    CHECK(readToTheEnd(file));
    CHECK(file.HeldOfDataFile() == DataFile::Held::WholeFile);
    CHECK(saveRecords(file, 2));
}
