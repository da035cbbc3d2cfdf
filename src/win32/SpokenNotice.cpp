// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/SpokenNotice.h"

#include <oleacc.h>
#include <oleauto.h>

namespace {

// UI Automation's own numbers, which Debian's MinGW headers lack.
constexpr int kNotificationActionCompleted = 2;
constexpr int kNotificationImportantMostRecent = 1;
constexpr const wchar_t *kActivity = L"pares.resultado";

// The function of that name in the module, as the type it has there.
template<typename Function>
void lookUp(HMODULE module, const char *name, Function &function)
{
    // Through the one function type that converts to any other unwarned.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

} // namespace

SpokenNotice::SpokenNotice()
    : automation_(::LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
{
    if (!automation_)
        return;
    lookUp(automation_, "UiaHostProviderFromHwnd", hostProvider_);
    lookUp(automation_, "UiaRaiseNotificationEvent", raiseNotification_);
}

SpokenNotice::~SpokenNotice()
{
    if (automation_)
        ::FreeLibrary(automation_);
}

void SpokenNotice::say(HWND control, const std::wstring &text)
{
    descriptions_[control] = text;
    if (!notify(control, text))
        ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void SpokenNotice::describe(HWND control, const std::wstring &description)
{
    descriptions_[control] = description;
}

std::wstring SpokenNotice::descriptionOf(HWND control) const
{
    const auto found = descriptions_.find(control);
    return found == descriptions_.end() ? std::wstring() : found->second;
}

bool SpokenNotice::notify(HWND control, const std::wstring &text) const
{
    if (!hostProvider_ || !raiseNotification_)
        return false;
    IUnknown *provider = nullptr;
    if (FAILED(hostProvider_(control, &provider)) || !provider)
        return false;
    const BSTR shown = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    const BSTR activity = ::SysAllocString(kActivity);
    const bool raised = shown && activity
        && SUCCEEDED(raiseNotification_(provider, kNotificationActionCompleted, kNotificationImportantMostRecent, shown, activity));
    ::SysFreeString(shown);
    ::SysFreeString(activity);
    provider->Release();
    return raised;
}
