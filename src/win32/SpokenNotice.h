// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

#include <unknwn.h>
#include <wtypes.h>

#include <map>
#include <string>

// What a control's work changed, told to a screen reader at once: as a UI
// Automation notification where Windows has one (10 1709 and later), else as
// a change of the control's accessible description, which MSAA's screen
// readers say for the control that has the keyboard. The description keeps
// the last text either way, to be read again, until the control is described
// anew.
class SpokenNotice
{
public:
    SpokenNotice();
    ~SpokenNotice();
    SpokenNotice(const SpokenNotice &) = delete;
    SpokenNotice &operator=(const SpokenNotice &) = delete;

    void say(HWND control, const std::wstring &text);
    // Read when the control is, with no event of its own: the focused
    // control's screen reader would say it twice with what it is told.
    void describe(HWND control, const std::wstring &description);
    // What the control said or was described by last; empty before either.
    std::wstring descriptionOf(HWND control) const;

private:
    bool notify(HWND control, const std::wstring &text) const;

    HMODULE automation_ = nullptr;
    // Looked up, not imported: Windows before 10 1709 lacks the notification,
    // and an import of it would stop the program from starting there.
    // The provider is an IRawElementProviderSimple, held as what it also is.
    HRESULT(WINAPI *hostProvider_)
    (HWND, IUnknown **) = nullptr;
    HRESULT(WINAPI *raiseNotification_)
    (IUnknown *, int kind, int processing, BSTR text, BSTR activity) = nullptr;
    std::map<HWND, std::wstring> descriptions_;
};
