// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "OddFiles.h"
#include "datafile/FieldReader.h"
#include "datafile/StepFailed.h"
#include "datafile/posix/OpenFile.h"

#include <doctest/doctest.h>

#include <fcntl.h>

namespace {

// What stands at the name to be opened; the switch in the test sets up each kind.
enum class FileKind {
    Missing,
    Folder,
    Fifo,
    Socket,
    Device,
    LinkToAFile
};

struct KindRow
{
    const char *name;
    FileKind kind;
};

} // namespace

// Each row puts something other than a regular file at a name and expects openRegularFileAt to
// give back nothing, without waiting and without following a link.
TEST_CASE("only a regular file opens")
{
    // Links are followed before, each by the rule for links.
    const KindRow rows[] = {
        {"a missing file", FileKind::Missing},
        {"a folder", FileKind::Folder},
        {"a FIFO, which would wait for a writer", FileKind::Fifo},
        {"a socket", FileKind::Socket},
        {"a device", FileKind::Device},
        {"a link, even to a regular file", FileKind::LinkToAFile},
    };
    for (const KindRow &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            const std::filesystem::path path = folder.dataFile();
            // An O_PATH descriptor cannot read the folder; it serves as the starting point from
            // which the name is looked up.
            FileDescriptor opened(::open(folder.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            std::string name = "Datos.txt";
            switch (row.kind) {
            case FileKind::Missing:
                break;
            case FileKind::Folder:
                REQUIRE(makeFileOfKind(std::filesystem::file_type::directory, path));
                break;
            case FileKind::Fifo:
                REQUIRE(makeFileOfKind(std::filesystem::file_type::fifo, path));
                break;
            case FileKind::Socket:
                REQUIRE(makeFileOfKind(std::filesystem::file_type::socket, path));
                break;
            case FileKind::Device:
                // Making a device node needs privileges, so this row looks in /dev, which has one,
                // and the descriptor of the test's folder is given up for it.
                opened = FileDescriptor(::open("/dev", O_PATH | O_DIRECTORY | O_CLOEXEC));
                name = "zero";
                break;
            case FileKind::LinkToAFile:
                REQUIRE(makeFileOfKind(std::filesystem::file_type::symlink, path, "real.txt"));
                // The link's target must exist: a dangling link would fail to open even if links
                // were followed, and the row would prove nothing.
                writeBytes(folder.path() / "real.txt", "a,b,c\r\n");
                break;
            }
            // With a bad folder descriptor the open below would fail for the wrong reason, and the
            // check would still pass.
            REQUIRE(opened);
            CHECK(!openRegularFileAt(opened.get(), name));
        }
    }
}

TEST_CASE("reports read failures")
{
    // Opening a process's own memory succeeds, but reading it from offset 0,
    // which is never mapped, fails.
    FileByteSource memory(FileDescriptor(::open("/proc/self/mem", O_RDONLY | O_CLOEXEC)));
    FieldReader reader(memory);
    // A source that fails is not at its end. The question itself does not throw; the error comes
    // out of the read that follows.
    CHECK(!reader.atEnd());
    std::u16string field = u"old";
    CHECK_THROWS_AS(reader.readField(field), StepFailed);
    // The failed read must leave the cell as it was, not emptied.
    CHECK(field == u"old");
}
