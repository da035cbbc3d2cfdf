// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "datafile/FieldReader.h"
#include "datafile/StepFailed.h"
#include "datafile/windows/FileHandle.h"

#include <doctest/doctest.h>

#include <random>

namespace {

enum class FileKind {
    Missing,
    Folder,
    NullDevice,
    Console,
    Pipe
};

struct KindRow
{
    const char *name;
    FileKind kind;
};

} // namespace

// No file at the data file's name can be a device or a pipe, but the handle's
// type is what tells: a device name stands for the device in every folder.
TEST_CASE("only a regular file opens")
{
    const KindRow rows[] = {
        {"a missing file", FileKind::Missing},
        {"a folder", FileKind::Folder},
        {"the null device, NUL in any folder", FileKind::NullDevice},
        {"the console, CON in any folder", FileKind::Console},
        {"a named pipe with a server waiting", FileKind::Pipe},
    };
    for (const KindRow &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            std::filesystem::path path = folder.dataFile();
            // Declared outside the switch so that the server's end stays open until the check. A
            // pipe goes away with its last handle, and the path would then be just another missing
            // file.
            FileHandle pipe;
            switch (row.kind) {
            case FileKind::Missing:
                break;
            case FileKind::Folder:
                REQUIRE(std::filesystem::create_directory(path));
                break;
            case FileKind::NullDevice:
                path = folder.path() / "NUL";
                break;
            case FileKind::Console:
                path = folder.path() / "CON";
                break;
            case FileKind::Pipe:
                // Pipe names are shared by the whole machine, so a random number keeps runs at the
                // same time apart.
                path = L"\\\\.\\pipe\\pares-test-" + std::to_wstring(std::random_device()());
                // A client may open the pipe before the server calls ConnectNamedPipe, and duplex
                // access allows it to read. So the open itself can succeed, and the refusal has to
                // come from the handle's type.
                pipe = FileHandle(::CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX, 0, 1, 0, 0, 0, nullptr));
                REQUIRE(pipe);
                break;
            }
            CHECK(!openRegularFile(path, GENERIC_READ));
        }
    }
}

TEST_CASE("reports read failures")
{
    // A handle that may only write fails every read.
    const TestFolder folder;
    // Must come first, as OPEN_EXISTING below does not create the file.
    writeBytes(folder.dataFile(), "a,b,c\r\n");
    FileByteSource writeOnly(FileHandle(::CreateFileW(folder.dataFile().c_str(), FILE_WRITE_DATA, 0, nullptr,
                                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    FieldReader reader(writeOnly);
    // The failure must not pass for the end of the file; it shows up as a throw from the first
    // read.
    CHECK(!reader.atEnd());
    std::u16string field = u"old";
    CHECK_THROWS_AS(reader.readField(field), StepFailed);
    CHECK(field == u"old");
}
