// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "FileAcls.h"
#include "OtherUsers.h"
#include "datafile/DataFile.h"
#include "datafile/StepFailed.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// What a save keeps of the old file beyond its bytes and mode, as Linux keeps
// it: its ACL and extended attributes.

namespace fs = std::filesystem;

namespace {

// One record that differs from what the saves below write, so the bytes alone tell whether the old
// file was replaced.
const std::string kPreviousBytes = "\"viejo\",\"nuevo\",\"a\"\r\n";
// Shuts one user out and lets another in, as setfacl -m u:nobody:---,u:12345:rw- does.
const std::string kSharingAcl = aclBytes({{kUserObject, kRead | kWrite, kNoId},
                                          {kUser, 0, kNobody},
                                          {kUser, kRead | kWrite, kOtherUser},
                                          {kGroupObject, kRead, kNoId},
                                          {kMask, kRead | kWrite, kNoId},
                                          {kOther, kRead, kNoId}});

} // namespace

// Gives the old file attributes, saves over it, and compares the file now at that name with what
// was set before. The save puts a new file in place, so nothing carries over unless it is copied.
TEST_CASE("a save keeps the ACL and extended attributes")
{
    const struct
    {
        const char *name;
        // Set on the old file and expected on the new one. The comparison is for equality, so an
        // attribute gained in the save fails the row just as a lost one does.
        Attributes attributes;
        bool folderDefaultAcl;
    } rows[] = {
        {"an access ACL that shuts one user out and lets another in", {{kAccessAcl, kSharingAcl}}, false},
        {"user attributes, one of them binary",
         {{"user.pares.origen", "clase"}, {"user.pares.datos", std::string("\0\x01\xFF", 3)}},
         false},
        {"an ACL and user attributes in a folder with a default ACL",
         {{kAccessAcl, kSharingAcl}, {"user.pares.origen", "clase"}},
         true},
        // The new file takes the folder's default ACL when it is made; the old one had none.
        {"no ACL in a folder with a default ACL", {}, true},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            const TestFolder folder;
            writeBytes(folder.dataFile(), kPreviousBytes);
            // The mode comes before the ACL, since the two share bits: a chmod afterwards would
            // change the ACL's mask.
            fs::permissions(folder.dataFile(), fs::perms(0640));
            // The old file already exists here, so it does not take the default ACL; a file made
            // in the folder from now on does.
            if (row.folderDefaultAcl) {
                const std::string inherited = aclBytes({{kUserObject, kRead | kWrite | kExecute, kNoId},
                                                        {kUser, kRead | kWrite | kExecute, kOtherUser},
                                                        {kGroupObject, kRead | kExecute, kNoId},
                                                        {kMask, kRead | kWrite | kExecute, kNoId},
                                                        {kOther, kRead | kExecute, kNoId}});
                // Not every file system keeps ACLs. The return ends this row's pass without a
                // failed check.
                if (::setxattr(folder.path().c_str(), kDefaultAcl, inherited.data(), inherited.size(), 0) != 0)
                    return notRunHere("this file system keeps no ACL");
            }
            // The length is passed along with the data, so a value that starts with a NUL byte is
            // stored whole.
            for (const auto &[name, value] : row.attributes) {
                if (::setxattr(folder.dataFile().c_str(), name.c_str(), value.data(), value.size(), 0) != 0)
                    return notRunHere("this file system does not keep such an attribute");
            }
            // Read after the attributes are set, because an access ACL changes the mode: its mask
            // takes the place of the group bits, so 0640 becomes 0664 with the sharing ACL.
            // Without an ACL it stays 0640.
            const fs::perms mode = fs::status(folder.dataFile()).permissions();

            DataFile file(ProgramFolder::at(folder.path()));
            CHECK(loadAndSave(file, 2));
            // Shows that the save really took place; an untouched old file would pass the
            // attribute and mode checks as well.
            CHECK(readBytes(folder.dataFile()) == savedBytes(2));
            CHECK(keptAttributes(folder.dataFile()) == row.attributes);
            CHECK(fs::status(folder.dataFile()).permissions() == mode);
            CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
        }
    }
}

// The save runs as a user who may replace the file but may not set its capabilities. It must then
// give up and leave the old file, instead of putting one in place that lacks them.
TEST_CASE("an attribute the new file cannot take fails the save")
{
    if (::geteuid() != 0)
        return notRunHere("giving a file capabilities needs root");
    const TestFolder folder;
    // File capabilities (here: binding low ports), which only root may give:
    // the file's owner can keep its file, but not them.
    const std::string capabilities("\x00\x00\x00\x02\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);
    writeBytes(folder.dataFile(), kPreviousBytes);
    // The folder has to belong to the saving user too, or the save could fail just because no new
    // file can be made there.
    REQUIRE(::chown(folder.path().c_str(), kNobody, kNobody) == 0);
    // This comes before the capabilities are set, because Linux drops them from a file when its
    // owner changes.
    REQUIRE(::chown(folder.dataFile().c_str(), kNobody, kNobody) == 0);
    if (::setxattr(folder.dataFile().c_str(), "security.capability", capabilities.data(), capabilities.size(), 0) != 0)
        return notRunHere("this file system keeps no file capabilities");
    const Attributes before = keptAttributes(folder.dataFile());

    // The file is loaded and saved within the callback, so both steps run with the other user's
    // rights; the result comes back as a number, 1 for a save that went through.
    const int replaced = runAs({kNobody, kNobody, {}}, [&folder] {
        DataFile file(ProgramFolder::at(folder.path()));
        return loadAndSave(file, 2) ? 1 : 0;
    });
    CHECK(replaced == 0);
    CHECK(readBytes(folder.dataFile()) == kPreviousBytes);
    CHECK(keptAttributes(folder.dataFile()) == before);
    // The failed save must also clear away the new file it had begun.
    CHECK(entriesOf(folder.path()) == Names{"Datos.txt"});
}
