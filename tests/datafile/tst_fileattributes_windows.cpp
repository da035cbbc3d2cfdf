#include "DataFileHelpers.h"
#include "WindowsFiles.h"
#include "datafile/DataFile.h"

#include <doctest/doctest.h>

// What a save keeps of the old file beyond its bytes, as Windows keeps it: its
// attributes. ReplaceFileW keeps its security too, which wine does not keep.

namespace {

const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";

} // namespace

TEST_CASE("a save keeps the file's attributes")
{
    const struct
    {
        const char *name;
        bool exists;
        DWORD attributes;
    } rows[] = {
        {"hidden", true, FILE_ATTRIBUTE_HIDDEN},
        {"hidden and system", true, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {"none", true, 0},
        {"no file before: a new one has none", false, 0},
        // Last, as a file system that cannot keep it ends the rows.
        {"left out of the search index", true, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const AttributedFolder folder;
            if (row.exists) {
                writeBytes(folder.dataFile(), kPreviousBytes);
                REQUIRE(::SetFileAttributesW(folder.dataFile().c_str(), row.attributes | FILE_ATTRIBUTE_ARCHIVE));
                if (attributesOf(folder.dataFile()) != row.attributes)
                    return notRunHere("this file system does not keep such an attribute");
            }

            DataFile file(ProgramFolder::at(folder.path()));
            CHECK(loadAndSave(file, 2));
            CHECK(readBytes(folder.dataFile()) == savedBytes(2));
            CHECK(attributesOf(folder.dataFile()) == row.attributes);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

// As every change marks a file for the next backup, whatever the old one had.
TEST_CASE("a saved file is marked for backup")
{
    const AttributedFolder folder;
    writeBytes(folder.dataFile(), kPreviousBytes);
    REQUIRE(::SetFileAttributesW(folder.dataFile().c_str(), FILE_ATTRIBUTE_NORMAL));
    if (::GetFileAttributesW(folder.dataFile().c_str()) & FILE_ATTRIBUTE_ARCHIVE)
        return notRunHere("this file system marks every file for backup");

    DataFile file(ProgramFolder::at(folder.path()));
    CHECK(loadAndSave(file, 2));
    CHECK((::GetFileAttributesW(folder.dataFile().c_str()) & FILE_ATTRIBUTE_ARCHIVE) != 0);
}
