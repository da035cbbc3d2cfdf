// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/RunningInstance.h"

#include "win32/Failures.h"

#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t *kListenerClass = L"Pares.Instance";
// How often a start that waits for a busy window looks for its listener.
constexpr DWORD kLookAgainMilliseconds = 20;
// A request sent and not answered yet.
constexpr LRESULT kNoAnswerYet = -1;
// After this long a start waiting for a busy window says why it waits.
constexpr ULONGLONG kSayWhyAfterMilliseconds = 3000;

UINT showRequest()
{
    static const UINT message = ::RegisterWindowMessageW(L"Pares.ShowWindow");
    return message;
}

struct HandleCloser
{
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// A handle that names a file or folder and gives no access to it; null when
// there is none.
OwnedHandle openForNaming(const fs::path &path)
{
    const HANDLE opened = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return OwnedHandle(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
}

// The folder as the file system names it, links and junctions resolved, in
// capitals, as NTFS compares names; as given, made absolute, where the folder
// cannot be opened.
std::wstring canonicalFolder(const fs::path &folder)
{
    std::wstring name;
    if (const OwnedHandle opened = openForNaming(folder)) {
        // The length needed, its terminating null counted, until the name fits.
        DWORD length = MAX_PATH;
        do {
            name.resize(length);
            length = ::GetFinalPathNameByHandleW(opened.get(), name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        } while (length >= name.size());
        name.resize(length);
    }
    if (name.empty()) {
        std::error_code error;
        name = fs::absolute(folder, error).lexically_normal().native();
    }
    while (name.size() > 1 && (name.back() == L'\\' || name.back() == L'/'))
        name.pop_back();
    if (!name.empty())
        ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), static_cast<int>(name.size()), name.data(),
                        static_cast<int>(name.size()), nullptr, nullptr, 0);
    return name;
}

// Who runs a process: its user's security identifier.
std::vector<BYTE> userOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    const OwnedHandle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, user.data(), size, &size))
        return {};
    return user;
}

bool sameUser(const std::vector<BYTE> &a, const std::vector<BYTE> &b)
{
    return !a.empty() && !b.empty()
        && ::EqualSid(reinterpret_cast<const TOKEN_USER *>(a.data())->User.Sid, reinterpret_cast<const TOKEN_USER *>(b.data())->User.Sid);
}

// The executable a process runs, empty when it cannot be told.
fs::path imageOf(HANDLE process)
{
    std::wstring image(32768, L'\0');
    auto size = static_cast<DWORD>(image.size());
    if (!::QueryFullProcessImageNameW(process, 0, image.data(), &size))
        return {};
    image.resize(size);
    return image;
}

// A window of the program's own kind is trusted only when this user runs it,
// in another process, from the same folder.
bool madeByThisProgram(HWND window, const std::wstring &folder)
{
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    if (id == 0 || id == ::GetCurrentProcessId())
        return false;
    const OwnedHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process)
        return false;
    const fs::path image = imageOf(process.get());
    return !image.empty() && sameUser(userOf(process.get()), userOf(::GetCurrentProcess()))
        && canonicalFolder(image.parent_path()) == folder;
}

std::wstring nameOf(const std::wstring &canonicalFolder)
{
    // FNV-1a over the name's UTF-16 units: a short name for any path.
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const wchar_t unit : canonicalFolder) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= 0x100000001b3;
    }
    wchar_t hex[17];
    std::swprintf(hex, std::size(hex), L"%016llx", static_cast<unsigned long long>(hash));
    return std::wstring(L"pares-") + hex;
}

} // namespace

std::wstring instanceName(const fs::path &executableDirectory)
{
    return nameOf(canonicalFolder(executableDirectory));
}

RunningInstance::RunningInstance(const fs::path &executableDirectory)
    : folder_(canonicalFolder(executableDirectory))
    , name_(nameOf(folder_))
{
    // Without its own folder the program holds no list to keep to one window.
    if (executableDirectory.empty())
        return;
    windowLock_ = ::CreateMutexW(nullptr, FALSE, (L"Local\\" + name_ + L"-window").c_str());
    if (!windowLock_) {
        reportUnexpectedFailure("the window lock of this list cannot be had; this start opens its window as if no other ran");
        return;
    }
    if (!takeWindowLock(0))
        otherShown_ = waitForTheOpenWindow();
}

RunningInstance::~RunningInstance()
{
    if (listener_)
        ::DestroyWindow(listener_);
    if (lockHeld_)
        ::ReleaseMutex(windowLock_);
    if (windowLock_)
        ::CloseHandle(windowLock_);
}

// A window that ended without letting go has left it abandoned: it is ours then.
bool RunningInstance::takeWindowLock(DWORD waitMilliseconds)
{
    const DWORD waited = ::WaitForSingleObject(windowLock_, waitMilliseconds);
    lockHeld_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return lockHeld_;
}

// True once the window that holds the lock has answered; false once the lock
// is this start's. The request is sent once, and answered whenever the window
// is free to, however long it reads or saves.
bool RunningInstance::waitForTheOpenWindow()
{
    const ULONGLONG start = ::GetTickCount64();
    bool said = false;
    bool asked = false;
    for (;;) {
        if (!asked)
            asked = askOtherToShow();
        const DWORD waited = ::MsgWaitForMultipleObjects(1, &windowLock_, FALSE, kLookAgainMilliseconds, QS_ALLINPUT);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0) {
            lockHeld_ = true;
            return false;
        }
        // The answer comes as the messages are handled.
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        if (answer_ == 1)
            return true;
        if (answer_ != kNoAnswerYet) {
            asked = false;
            answer_ = kNoAnswerYet;
        }
        if (!said && ::GetTickCount64() - start >= kSayWhyAfterMilliseconds) {
            said = true;
            reportUnexpectedFailure("waiting for the window already open on this list, which is busy");
        }
    }
}

bool RunningInstance::askOtherToShow()
{
    const HWND other = ::FindWindowExW(HWND_MESSAGE, nullptr, kListenerClass, name_.c_str());
    if (!other)
        return false;
    if (!madeByThisProgram(other, folder_))
        return false;
    DWORD id = 0;
    ::GetWindowThreadProcessId(other, &id);
    // This start is the one the user just made, so it may hand the front on.
    ::AllowSetForegroundWindow(id);
    answer_ = kNoAnswerYet;
    return ::SendMessageCallbackW(other, showRequest(), 0, 0, answered, reinterpret_cast<ULONG_PTR>(&answer_));
}

void CALLBACK RunningInstance::answered(HWND, UINT, ULONG_PTR answer, LRESULT result)
{
    *reinterpret_cast<LRESULT *>(answer) = result;
}

void RunningInstance::listen(std::function<void()> show)
{
    if (!lockHeld_)
        return;
    show_ = std::move(show);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = listenerProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kListenerClass;
    ::RegisterClassExW(&windowClass);
    listener_ = ::CreateWindowExW(0, kListenerClass, name_.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, this);
    if (!listener_)
        reportUnexpectedFailure("a later start of this list cannot find this window; it waits for this one to end");
}

LRESULT CALLBACK RunningInstance::listenerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams));
    // The request carries nothing: whatever else comes with it is not read.
    if (message == showRequest()) {
        if (auto *instance = reinterpret_cast<RunningInstance *>(::GetWindowLongPtrW(window, GWLP_USERDATA)); instance && instance->show_) {
            reportingFailures(instance->show_)();
            return 1;
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
