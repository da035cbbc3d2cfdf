// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The lock that the one window of a list holds for its whole life, so that a
// window busy reading or saving still counts as open. It is the kernel's, on
// an empty file of this user's own that is never removed, so a killed window
// leaves no lock behind and every start locks the same file. A name that
// holds anything else (a link, a FIFO, another user's file, a file with
// contents) is left alone: there is then no lock to be had.
class WindowLock
{
public:
    // Opens the lock of the window that listens at serverName, its name with
    // ".lock", taking it if no one holds it; an empty serverName is no lock.
    explicit WindowLock(const QString &serverName);
    WindowLock(WindowLock &&other) noexcept;
    WindowLock &operator=(WindowLock &&) = delete;
    ~WindowLock();

    bool usable() const { return descriptor_ >= 0; }
    // Takes the lock if no one holds it now; true while this start holds it.
    bool take();
    bool held() const { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
};
