// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

// What a screen reader reads of the running window: each control's accessible
// object, as AccessibleObjectFromWindow gives it from another process, and a
// list's rows as its children, one line each in UTF-8:
//   list|Palabra 1ª||
//   item|casa, hogar, sinónimo||selected focused
// (role, name, description, the states that matter here), and what LB_GETTEXT
// gives of a list's first row from outside, which no reader can rely on.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text, int size = -1)
{
    if (!text)
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, size, bytes.data(), length, nullptr, nullptr);
    if (size < 0 && !bytes.empty())
        bytes.pop_back();
    return bytes;
}

std::string text(HRESULT result, BSTR value)
{
    std::string bytes = result == S_OK ? utf8(value, static_cast<int>(::SysStringLen(value))) : std::string();
    ::SysFreeString(value);
    return bytes;
}

const char *roleName(long role)
{
    switch (role) {
    case ROLE_SYSTEM_LIST:
        return "list";
    case ROLE_SYSTEM_LISTITEM:
        return "item";
    }
    // Wine's own objects give most controls the role of a plain client area.
    return "control";
}

std::string stateNames(long state)
{
    std::string names;
    for (const auto &[flag, name] : {std::pair{STATE_SYSTEM_SELECTED, "selected"}, std::pair{STATE_SYSTEM_FOCUSED, "focused"}}) {
        if (state & flag)
            names += names.empty() ? name : std::string(" ") + name;
    }
    return names;
}

void printObject(IAccessible *object, long id)
{
    VARIANT child = {};
    child.vt = VT_I4;
    child.lVal = id;
    BSTR name = nullptr;
    BSTR description = nullptr;
    VARIANT role = {};
    VARIANT state = {};
    // Each call before its text is read, as an argument list would not order them.
    const HRESULT named = object->get_accName(child, &name);
    const HRESULT described = object->get_accDescription(child, &description);
    const std::string shownName = text(named, name);
    const std::string shownDescription = text(described, description);
    object->get_accRole(child, &role);
    object->get_accState(child, &state);
    std::printf("%s|%s|%s|%s\n", roleName(role.vt == VT_I4 ? role.lVal : -1), shownName.c_str(),
                shownDescription.c_str(), stateNames(state.vt == VT_I4 ? state.lVal : 0).c_str());
}

BOOL CALLBACK printControl(HWND control, LPARAM)
{
    IAccessible *object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void **>(&object)))) {
        std::printf("none\n");
        return TRUE;
    }
    printObject(object, CHILDID_SELF);
    wchar_t className[32] = {};
    ::GetClassNameW(control, className, 32);
    if (std::wstring(className) == L"ListBox") {
        long count = 0;
        object->get_accChildCount(&count);
        for (long row = 1; row <= count; ++row)
            printObject(object, row);
        wchar_t first[64] = {};
        const LRESULT length = ::SendMessageW(control, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
        std::printf("# LB_GETTEXT of row 0 gives %lld units: %s\n", static_cast<long long>(length),
                    length > 0 && length < 64 ? utf8(first, static_cast<int>(length)).c_str() : "");
    }
    object->Release();
    return TRUE;
}

} // namespace

int main()
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND window = ::FindWindowW(L"Pares.Form1", nullptr);
    if (!window) {
        std::fprintf(stderr, "no window of the program\n");
        return 1;
    }
    ::EnumChildWindows(window, printControl, 0);
    ::CoUninitialize();
    return 0;
}
