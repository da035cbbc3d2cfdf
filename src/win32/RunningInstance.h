// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

// The name under which the window holding a folder's list is found, in this
// session only: one per folder, whatever spelling, case or link reached it.
std::wstring instanceName(const std::filesystem::path &executableDirectory);

// One window per list. The window holds its folder's window lock, a mutex of
// this session, for its whole life; only the start that takes it opens a
// window. A start that finds it held looks for the window that listens under
// the folder's name: a message-only window, so it is this session's too. It
// trusts only one that this user's copy of the program in the same folder
// made; that one is asked to show its window, and the start ends. A window
// busy reading or saving answers later: the start waits as long as the lock
// stays held, and says so on standard error after a few seconds. Without a
// lock to be had it opens its window as if no other ran, and says so.
class RunningInstance
{
public:
    explicit RunningInstance(const std::filesystem::path &executableDirectory);
    ~RunningInstance();
    RunningInstance(const RunningInstance &) = delete;
    RunningInstance &operator=(const RunningInstance &) = delete;

    // A window already holds this folder's list and was asked to come to the front.
    bool otherShown() const { return otherShown_; }
    // From now on a later start of this folder runs `show`.
    void listen(std::function<void()> show);

private:
    static LRESULT CALLBACK listenerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK answered(HWND window, UINT message, ULONG_PTR answer, LRESULT result);
    bool takeWindowLock(DWORD waitMilliseconds);
    bool waitForTheOpenWindow();
    // Sends the request; true when a window that may be trusted has it.
    bool askOtherToShow();

    std::wstring folder_;
    std::wstring name_;
    HANDLE windowLock_ = nullptr;
    bool lockHeld_ = false;
    bool otherShown_ = false;
    // Where the open window's answer arrives, as long as this start lives.
    LRESULT answer_ = -1;
    HWND listener_ = nullptr;
    std::function<void()> show_;
};
