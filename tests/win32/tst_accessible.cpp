// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "model/ListBox.h"
#include "win32/AccessibleObject.h"
#include "win32/ListBoxControl.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string>

// The accessible objects of the Win32 front end, read as a screen reader
// reads them, in this process: a list's rows, a control's own name, and what
// the objects answer once their window is gone.

namespace {

// A window holding one control of the given class, hidden, with COM for the
// objects' calls.
class ControlFixture
{
public:
    // COM has to be started on this thread before the first accessible object is asked for, so it
    // comes ahead of the windows. A REQUIRE that fails here ends the test case at once, so no test
    // runs on without a control.
    ControlFixture(const wchar_t *className, DWORD style)
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The parent has no WS_VISIBLE and is never shown, so the control stays off the screen
        // although its own style says visible.
        parent_ = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        REQUIRE(parent_);
        control_ = ::CreateWindowExW(0, className, L"texto", WS_CHILD | WS_VISIBLE | style, 0, 0, 150, 150, parent_,
                                     nullptr, nullptr, nullptr);
        REQUIRE(control_);
    }
    // Destroying the parent destroys the control with it, if destroyControl has not done so
    // already. In a derived fixture the members go before this runs, while the parent still
    // exists.
    ~ControlFixture()
    {
        ::DestroyWindow(parent_);
        ::CoUninitialize();
    }
    // A copy would destroy the same windows a second time and end COM once too often.
    ControlFixture(const ControlFixture &) = delete;
    ControlFixture &operator=(const ControlFixture &) = delete;

    HWND control() const { return control_; }
    void destroyControl() { ::DestroyWindow(control_); }

private:
    HWND parent_ = nullptr;
    HWND control_ = nullptr;
};

// What WM_GETOBJECT gives for the control's client area, as a screen reader asks.
IAccessible *objectOf(HWND control)
{
    // The reference obtained here belongs to the caller, who must Release it.
    IAccessible *object = nullptr;
    REQUIRE(SUCCEEDED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                   reinterpret_cast<void **>(&object))));
    return object;
}

// Id 0, CHILDID_SELF, is the object itself and the rows count from 1, so row 0 of the list is
// child 1.
VARIANT child(long id)
{
    VARIANT variant = {};
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

std::wstring nameOf(IAccessible *object, long id)
{
    BSTR name = nullptr;
    // Only S_OK counts as a name: S_FALSE is a success code too, but it means that there is none.
    if (object->get_accName(child(id), &name) != S_OK)
        return L"(none)";
    std::wstring text(name, ::SysStringLen(name));
    ::SysFreeString(name);
    return text;
}

long stateOf(IAccessible *object, long id)
{
    VARIANT state = {};
    REQUIRE(object->get_accState(child(id), &state) == S_OK);
    return state.lVal;
}

// The base is built first, so control() is valid when the list's control is made. Members go in
// reverse order: list must stay declared after items and selectionEvents, which it and its
// callbacks use.
struct ListFixture : ControlFixture
{
    // LBS_NODATA needs the owner-drawn style, and such a list box holds no row texts, so a row's
    // name cannot come from Windows.
    ListFixture()
        : ControlFixture(L"LISTBOX", LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOTIFY)
    {
        for (const std::u16string_view row : {u"casa", u"niño", u"frío"})
            items.append(row);
        items.setSelectedIndex(0);
        // Registered after the first selection, so the count starts at 0 whatever that selection
        // raises.
        items.onSelectionEvent([this] { ++selectionEvents; });
        // The callback's text differs from the words in items on purpose: a name of "fila 0"
        // instead of "casa" shows that the object asked the callback.
        list = std::make_unique<ListBoxControl>(items, control(), RGB(0, 0, 0), RGB(255, 255, 255), L"Palabra 1ª",
                                                [this](int row) { return L"fila " + std::to_wstring(row); });
    }

    ListBox items;
    int selectionEvents = 0;
    std::unique_ptr<ListBoxControl> list;
};

} // namespace

TEST_CASE("a list's rows are its object's children, told as the program tells them")
{
    // doctest runs the case again from here for each subcase, so every one starts with three rows
    // and the first selected.
    ListFixture fixture;
    IAccessible *object = objectOf(fixture.control());
    long count = 0;
    CHECK(object->get_accChildCount(&count) == S_OK);
    CHECK(count == 3);
    CHECK(nameOf(object, CHILDID_SELF) == L"Palabra 1ª");
    CHECK(nameOf(object, 1) == L"fila 0");
    // Child ids count from 1 and the callback's rows from 0: child 3 asks for row 2.
    CHECK(nameOf(object, 3) == L"fila 2");
    VARIANT role = {};
    CHECK(object->get_accRole(child(2), &role) == S_OK);
    CHECK(role.lVal == ROLE_SYSTEM_LISTITEM);
    CHECK((stateOf(object, 1) & STATE_SYSTEM_SELECTED) != 0);
    CHECK((stateOf(object, 2) & STATE_SYSTEM_SELECTED) == 0);

    SUBCASE("a child id that names no row is refused")
    {
        BSTR name = nullptr;
        // With three rows, 4 is the first id past the end. 0 is left out because it names the list
        // itself.
        for (const long id : {4L, -1L, 100000L})
            CHECK(object->get_accName(child(id), &name) == E_INVALIDARG);
    }
    SUBCASE("the selection is the selected row, and moves with it")
    {
        VARIANT selection = {};
        CHECK(object->get_accSelection(&selection) == S_OK);
        CHECK(selection.lVal == 1);
        // The model is changed behind the object, which must answer with the new row at once:
        // index 2 is child 3.
        fixture.items.setSelectedIndex(2);
        CHECK(object->get_accSelection(&selection) == S_OK);
        CHECK(selection.lVal == 3);
        fixture.items.setSelectedIndex(-1);
        CHECK(object->get_accSelection(&selection) == S_FALSE);
        // The variant still held child 3 from the call before, so the object must have emptied it.
        CHECK(selection.vt == VT_EMPTY);
    }
    SUBCASE("a row selected through the object is selected as by the user")
    {
        CHECK(object->accSelect(SELFLAG_TAKESELECTION, child(3)) == S_OK);
        CHECK(fixture.items.selectedIndex() == 2);
        // One event, as for a user's choice: the rest of the program learns of the new row through
        // it.
        CHECK(fixture.selectionEvents == 1);
        // Adding to a selection has no meaning in a list of one selected row. The call is refused
        // and row 2 stays selected.
        CHECK(object->accSelect(SELFLAG_ADDSELECTION, child(2)) == E_INVALIDARG);
        CHECK(fixture.items.selectedIndex() == 2);
    }
    SUBCASE("navigation goes from row to row and stops at the ends")
    {
        VARIANT end = {};
        CHECK(object->accNavigate(NAVDIR_FIRSTCHILD, child(CHILDID_SELF), &end) == S_OK);
        CHECK(end.lVal == 1);
        CHECK(object->accNavigate(NAVDIR_NEXT, child(2), &end) == S_OK);
        CHECK(end.lVal == 3);
        CHECK(object->accNavigate(NAVDIR_NEXT, child(3), &end) == S_FALSE);
        CHECK(end.vt == VT_EMPTY);
    }
    SUBCASE("rows removed are children no more")
    {
        // Ids are positions, not names that stay with a row: after the removal "niño" is child 1
        // and id 3 is past the end.
        fixture.items.removeAt(0);
        CHECK(object->get_accChildCount(&count) == S_OK);
        CHECK(count == 2);
        BSTR name = nullptr;
        CHECK(object->get_accName(child(3), &name) == E_INVALIDARG);
    }
    SUBCASE("once the list's window is gone, the object says so and reads nothing")
    {
        // The window goes first, while the test still holds its reference and the list's owner is
        // alive. The calls must then fail cleanly instead of asking a window that no longer
        // exists.
        fixture.destroyControl();
        CHECK(object->get_accChildCount(&count) == CO_E_OBJNOTCONNECTED);
        CHECK(nameOf(object, 1) == L"(none)");
        fixture.list.reset();
    }
    // Gives back the reference from objectOf, after the subcases because they all use it.
    object->Release();
}

TEST_CASE("a control is told by the name and description the program gives it")
{
    ControlFixture fixture(L"EDIT", 0);
    // Captured by reference below, so it must be declared before the control's owner and outlive
    // it.
    std::wstring description = L"antes";
    auto accessible = std::make_unique<AccessibleControl>(
        fixture.control(),
        new ControlAccessible(
            fixture.control(), [] { return std::wstring(L"Palabra 2ª"); },
            [&description] { return description; }));
    IAccessible *object = objectOf(fixture.control());
    CHECK(nameOf(object, CHILDID_SELF) == L"Palabra 2ª");
    // Changed after the object was handed out: the text is asked for at each call, not kept from
    // the start.
    description = L"después";
    BSTR told = nullptr;
    CHECK(object->get_accDescription(child(CHILDID_SELF), &told) == S_OK);
    CHECK(std::wstring(told, ::SysStringLen(told)) == L"después");
    ::SysFreeString(told);

    SUBCASE("the object outlives the control and its owner, answering that it is gone")
    {
        fixture.destroyControl();
        CHECK(object->get_accDescription(child(CHILDID_SELF), &told) == CO_E_OBJNOTCONNECTED);
        // With the owner gone as well, only the test's reference keeps the object alive, and it
        // must still answer.
        accessible.reset();
        CHECK(nameOf(object, CHILDID_SELF) == L"(none)");
    }
    SUBCASE("its owner gone first, the control is Windows' own again")
    {
        accessible.reset();
        // A fresh request is needed here: the object fetched earlier is still the program's own.
        IAccessible *own = objectOf(fixture.control());
        CHECK(nameOf(own, CHILDID_SELF) != L"Palabra 2ª");
        own->Release();
    }
    object->Release();
}
