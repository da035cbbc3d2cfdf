// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "datafile/ProgramFolder.h"
#include "win32/Failures.h"
#include "win32/Form1Window.h"
#include "win32/RunningInstance.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <utility>

namespace {

// Runs the window's events one at a time until the program ends.
int runEvents(Form1Window &form)
{
    MSG message;
    BOOL got;
    // GetMessageW gives 0 for WM_QUIT and -1 for a failure, so the result is compared with 0 and
    // not used as a truth value.
    while ((got = ::GetMessageW(&message, nullptr, 0, 0)) > 0 && !form.ended()) {
        // A key the form takes is neither translated nor dispatched.
        if (!form.takeDialogKey(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    if (got < 0) {
        reportUnexpectedFailure("the window's events cannot be read");
        return 1;
    }
    return 0;
}

} // namespace

// The program takes no arguments.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    ProgramFolder folder = ProgramFolder::ofRunningExecutable();
    RunningInstance instance(folder.path());
    if (instance.otherShown())
        return 0;
    // COM decodes the pictures and carries the controls' accessible names.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const INITCOMMONCONTROLSEX commonControls{sizeof commonControls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&commonControls);
    int status = 1;
    try {
        Form1Window form(std::move(folder));
        form.loadAndShow(showCommand);
        instance.listen([&form] { form.bringToFront(); });
        status = runEvents(form);
    } catch (const std::exception &failure) {
        reportUnexpectedFailure(failure.what());
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return status;
}
