// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "CoreWindow.h"
#include "operations/Operations.h"

#include <doctest/doctest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A read that fails is no end of the file: what the last whole read gave
// stays, so that a save cannot drop the rows it did not read.
TEST_CASE("a reload of a file that fails on read shows what the start read")
{
    const std::string threeRecords = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});
    CoreWindow w;
    w.writeDataFile(threeRecords);
    w.start().addPair(u"nueva", u"fila");
    // Opening a process's own memory succeeds, but reading it from offset 0,
    // which is never mapped, fails.
    REQUIRE(fs::remove(w.folder.dataFile()));
    fs::create_symlink("/proc/self/mem", w.folder.dataFile());

    for (int reload = 0; reload < 2; ++reload) {
        ReloadPairList(w);
        CHECK(w.rows() == Names{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"});
        CHECK(w.selection() == std::vector<int>{0, 0, 0});
        CHECK(w.Command4.isEnabled());
        CHECK(w.Form1.hasUnsavedChanges());
        w.checkInvariants();
    }
}

TEST_CASE("a full disk leaves the file whole and the asterisk shown")
{
    if (::geteuid() != 0)
        return notRunHere("mounting a small file system needs root");
    const TestFolder mountPoint;
    if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=64k") != 0)
        return notRunHere("this machine does not mount a tmpfs here");
    {
        const std::string threeRecords = records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}});
        CoreWindow w(mountPoint.path());
        w.writeDataFile(threeRecords);
        w.start();
        for (int i = 0; i < 4000; ++i)
            w.addPair(numbered(u"palabra larga ", i), numbered(u"otra palabra ", i));

        SavePairList(w);
        CHECK(w.readDataFile() == threeRecords);
        CHECK(w.Form1.hasUnsavedChanges());
        CHECK(w.rows().size() == 4003);
    }
    CHECK(::umount(mountPoint.path().c_str()) == 0);
}
