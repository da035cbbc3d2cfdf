// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "win32/Form1Window.h"
#include "win32/WideText.h"
#include "window/ControlTable.h"
#include "window/FocusOrder.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// The Win32 front end's own wiring: its messages turned into the table's
// events, and its tab order the window's focus order. Its windows need a
// display, which on_a_display.sh gives it.

namespace {

const std::string kThreeRecords = "\"alto\",\"bajo\",\"c\"\r\n\"casa\",\"hogar\",\"s\"\r\n\"mar\",\"ola\",\"r\"\r\n";

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The window over a folder of three records, loaded and shown, and its
// controls as Windows finds them, at their places in the table (the display
// is at 96 dots per inch).
struct ShownWindow
{
    ShownWindow()
    {
        writeBytes(folder.dataFile(), kThreeRecords);
        form.emplace(ProgramFolder::at(folder.path())).loadAndShow(SW_SHOWNOACTIVATE);
        frame = ::FindWindowW(L"Pares.Form1", nullptr);
    }

    // The control of the table's name.
    HWND control(std::string_view name) const
    {
        for (const ControlEntry &entry : controlTable()) {
            if (entry.name == name) {
                const POINT centre{entry.place.left + entry.place.width / 2, entry.place.top + entry.place.height / 2};
                return ::ChildWindowFromPointEx(frame, centre, CWP_ALL);
            }
        }
        return nullptr;
    }

    // What the toolkit sends the window for a click on the button.
    void click(const char *button) const
    {
        const HWND control = this->control(button);
        ::SendMessageW(frame, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), BN_CLICKED), reinterpret_cast<LPARAM>(control));
    }

    int rows(const char *list) const { return static_cast<int>(::SendMessageW(control(list), LB_GETCOUNT, 0, 0)); }
    int selected(const char *list) const { return static_cast<int>(::SendMessageW(control(list), LB_GETCURSEL, 0, 0)); }

    TestFolder folder;
    std::optional<Form1Window> form;
    HWND frame = nullptr;
};

} // namespace

TEST_CASE("each button's click runs its operation")
{
    ShownWindow w;
    REQUIRE(w.frame);
    REQUIRE(w.rows("List1") == 3);
    SUBCASE("Añadir adds the typed pair and marks the title")
    {
        ::SetWindowTextW(w.control("Text1"), L"sol");
        ::SetWindowTextW(w.control("Text2"), L"luna");
        w.click("Command1");
        for (const char *list : {"List1", "List2", "List3"})
            CHECK(w.rows(list) == 4);
        CHECK(textOf(w.frame) == fromUtf8(kWindowTitle) + L"*");
    }
    SUBCASE("Eliminar deletes the selected pair")
    {
        w.click("Command2");
        CHECK(w.rows("List3") == 2);
    }
    SUBCASE("Salvar datos saves")
    {
        w.click("Command2");
        w.click("Command3");
        CHECK(readBytes(w.folder.dataFile()) == kThreeRecords.substr(kThreeRecords.find("\"casa")));
        CHECK(textOf(w.frame) == fromUtf8(kWindowTitle));
    }
    SUBCASE("Iniciar datos reloads")
    {
        writeBytes(w.folder.dataFile(), "\"sol\",\"luna\",\"r\"\r\n");
        w.click("Command4");
        CHECK(w.rows("List2") == 1);
        CHECK(::IsWindowEnabled(w.control("Command4")));
    }
    SUBCASE("< and > step through the types")
    {
        w.click("Command5");
        CHECK(textOf(w.control("Label4")) == L"s");
        w.click("Command6");
        w.click("Command6");
        CHECK(textOf(w.control("Label4")) == L"c");
    }
    SUBCASE("Salir ends the program")
    {
        w.click("Command7");
        CHECK(w.form->ended());
    }
}

TEST_CASE("a row the user selects in one list box is selected in all three")
{
    for (const char *name : {"List1", "List2", "List3"}) {
        SUBCASE(name)
        {
            ShownWindow w;
            const HWND list = w.control(name);
            ::SendMessageW(list, LB_SETCURSEL, 2, 0);
            ::SendMessageW(w.frame, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            for (const char *other : {"List1", "List2", "List3"})
                CHECK(w.selected(other) == 2);
        }
    }
}

TEST_CASE("Tab goes through the controls in the window's focus order")
{
    ShownWindow w;
    HWND control = w.control("List1");
    for (const ControlEntry *entry : focusOrder()) {
        CAPTURE(entry->name);
        CHECK(control == w.control(entry->name));
        control = ::GetNextDlgTabItem(w.frame, control, FALSE);
    }
    CHECK(control == w.control("List1"));
}
