// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "WindowsPrograms.h"
#include "datafile/ProgramFolder.h"
#include "win32/RunningInstance.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// One window per list: the name a folder's window is found by, and whom a
// start trusts to show it.

namespace fs = std::filesystem;

namespace {

constexpr char kLaterStartCase[] = "a later start that the cases above run in a process of its own";
constexpr wchar_t kLaterStartFolderVariable[] = L"PARES_TEST_LATER_START_FOLDER";
// The later start's exit codes; a failed check gives 1, a run of no case 0.
constexpr long kOtherShown = 2;
constexpr long kNoneShown = 3;

// Runs this program's later-start case in a process of its own for `folder`;
// its exit code, or -1.
long laterStartIn(const fs::path &folder, const std::function<void()> &meanwhile = {})
{
    ::SetEnvironmentVariableW(kLaterStartFolderVariable, folder.c_str());
    const std::string caseName(kLaterStartCase);
    return runProgram(L"\"" + (ProgramFolder::ofRunningExecutable().path() / PARES_TEST_PROGRAM).native() + L"\" --no-skip --test-case=\""
                          + std::wstring(caseName.begin(), caseName.end()) + L"\"",
                      meanwhile);
}

std::wstring inCapitals(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return text;
}

} // namespace

TEST_CASE("one folder has one name, however it is spelled")
{
    const TestFolder folder;
    const fs::path list = folder.path() / L"Lista de pares";
    REQUIRE(fs::create_directory(list));
    REQUIRE(fs::create_directory(list / "sub"));
    const std::wstring name = instanceName(list);
    CHECK(name.starts_with(L"pares-"));
    CHECK(instanceName(fs::path(inCapitals(list.native()))) == name);
    CHECK(instanceName(list.native() + L"\\") == name);
    CHECK(instanceName(list / "sub" / "..") == name);
    CHECK(instanceName(list / "sub") != name);

    const fs::path link = folder.path() / "enlace";
    std::error_code error;
    fs::create_directory_symlink(list, link, error);
    if (error)
        notRunHere("no link to a folder can be made");
    else
        CHECK(instanceName(link) == name);
}

TEST_CASE("a start with none listening opens its window, and listens for the next")
{
    const std::wstring name = instanceName(ProgramFolder::ofRunningExecutable().path());
    {
        RunningInstance first(ProgramFolder::ofRunningExecutable().path());
        CHECK_FALSE(first.otherShown());
        first.listen([] {});
        CHECK(::FindWindowExW(HWND_MESSAGE, nullptr, L"Pares.Instance", name.c_str()));
        // Its own window is not another's to show.
        const RunningInstance again(ProgramFolder::ofRunningExecutable().path());
        CHECK_FALSE(again.otherShown());
    }
    // Once it has ended, nothing answers for the list.
    CHECK_FALSE(::FindWindowExW(HWND_MESSAGE, nullptr, L"Pares.Instance", name.c_str()));
}

TEST_CASE("a later start of the same program in the same folder shows the first window and ends")
{
    int shown = 0;
    RunningInstance first(ProgramFolder::ofRunningExecutable().path());
    REQUIRE_FALSE(first.otherShown());
    first.listen([&shown] { ++shown; });
    CHECK(laterStartIn(ProgramFolder::ofRunningExecutable().path()) == kOtherShown);
    CHECK(shown == 1);
}

// A program elsewhere may listen under a folder's name; its window is not the
// list's, and a start of that folder opens its own.
TEST_CASE("a window named for a folder by a program in another folder is not trusted")
{
    const TestFolder elsewhere;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Pares.Instance";
    ::RegisterClassExW(&windowClass);
    const HWND impostor = ::CreateWindowExW(0, L"Pares.Instance", instanceName(elsewhere.path()).c_str(), 0, 0, 0, 0, 0,
                                            HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    REQUIRE(impostor);
    CHECK(laterStartIn(elsewhere.path()) == kNoneShown);
    ::DestroyWindow(impostor);
}

// A window reading a long file or saving to a slow disk handles no message
// for a while: a later start waits for it as long as it holds its lock, and
// opens its own window only once it is gone.
TEST_CASE("a later start waits for a busy window")
{
    constexpr DWORD kBusyMilliseconds = 3500;
    int shown = 0;
    auto first = std::make_unique<RunningInstance>(ProgramFolder::ofRunningExecutable().path());
    REQUIRE_FALSE(first->otherShown());
    first->listen([&shown] { ++shown; });
    SUBCASE("it answers once it is done")
    {
        CHECK(laterStartIn(ProgramFolder::ofRunningExecutable().path(), [] { ::Sleep(kBusyMilliseconds); }) == kOtherShown);
        CHECK(shown == 1);
    }
    SUBCASE("it ends without answering")
    {
        CHECK(laterStartIn(ProgramFolder::ofRunningExecutable().path(), [&] {
                  ::Sleep(kBusyMilliseconds);
                  first.reset();
              })
              == kNoneShown);
        CHECK(shown == 0);
    }
}

TEST_CASE(kLaterStartCase *doctest::skip())
{
    wchar_t folder[MAX_PATH] = {};
    REQUIRE(::GetEnvironmentVariableW(kLaterStartFolderVariable, folder, MAX_PATH) > 0);
    const RunningInstance later{fs::path(folder)};
    ::ExitProcess(static_cast<UINT>(later.otherShown() ? kOtherShown : kNoneShown));
}
