// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/WindowLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// Opens an empty file of this user's and keeps an exclusive kernel lock on it for as long as the
// descriptor stays open. The constructor opens and checks the file, then tries the lock once
// through take(), which may be called again later. If the open or the check fails, the descriptor
// stays -1 and take() answers false.
bool isEmptyFileOfThisUser(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_size == 0;
}

} // namespace

WindowLock::WindowLock(const QString &serverName)
{
    if (serverName.isEmpty())
        return;
    // Not followed, and never waited on; checked through the descriptor.
    const int descriptor = ::open(QFile::encodeName(serverName + ".lock").constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                                  S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return;
    struct stat opened = {};
    if (::fstat(descriptor, &opened) != 0 || !isEmptyFileOfThisUser(opened)) {
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
    take();
}

// The source is left with -1 and false, so its destructor closes nothing and the lock has one
// owner.
WindowLock::WindowLock(WindowLock &&other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
    , held_(std::exchange(other.held_, false))
{
}

WindowLock::~WindowLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool WindowLock::take()
{
    if (held_ || descriptor_ < 0)
        return held_;
    int result = 0;
    // Only a call cut short by a signal is repeated; a lock held elsewhere answers false at once.
    do
        result = ::flock(descriptor_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    held_ = result == 0;
    return held_;
}
