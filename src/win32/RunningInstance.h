#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

// The name under which the window holding a folder's list is found, in this
// session only: one per folder, whatever spelling, case or link reached it.
std::wstring instanceName(const std::filesystem::path &executableDirectory);

// One window per list. A start takes its folder's start lock, a mutex of this
// session, and looks for the window that listens under the folder's name: a
// message-only window, so it is this session's too. It trusts only one that
// this user's copy of the program in the same folder made; that one is asked
// to show its window, and the start ends. A start that cannot tell within two
// and a half seconds, or finds anything else, opens its window as if no other
// ran, and says so on standard error where it had to give up.
class RunningInstance
{
public:
    explicit RunningInstance(const std::filesystem::path &executableDirectory);
    ~RunningInstance();
    RunningInstance(const RunningInstance &) = delete;
    RunningInstance &operator=(const RunningInstance &) = delete;

    // A window already holds this folder's list and was asked to come to the front.
    bool otherShown() const { return otherShown_; }
    // From now on a later start of this folder runs `show`; the start lock is
    // let go.
    void listen(std::function<void()> show);

private:
    static LRESULT CALLBACK listenerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool askOtherToShow(ULONGLONG deadline) const;
    void releaseStartLock();

    std::wstring folder_;
    std::wstring name_;
    HANDLE startLock_ = nullptr;
    bool lockHeld_ = false;
    bool otherShown_ = false;
    HWND listener_ = nullptr;
    std::function<void()> show_;
};
