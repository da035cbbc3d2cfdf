#include "app/StartLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kRetryMs = 5;

bool isEmptyFileOfThisUser(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_size == 0;
}

bool sameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool lockBefore(int descriptor, const QDeadlineTimer &deadline)
{
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            return false;
        QThread::msleep(kRetryMs);
    }
    return true;
}

} // namespace

StartLock::StartLock(const QString &path, int timeoutMs)
    : path_(QFile::encodeName(path))
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        struct stat atName = {};
        const bool nothingThere = ::lstat(path_.constData(), &atName) != 0 && errno == ENOENT;
        if (!nothingThere && !isEmptyFileOfThisUser(atName))
            return;
        // Checked again through the descriptor: the name may have changed since.
        const int descriptor = ::open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0)
            return;
        struct stat opened = {};
        if (::fstat(descriptor, &opened) != 0 || !isEmptyFileOfThisUser(opened)) {
            ::close(descriptor);
            return;
        }
        // The start before this one removes the file before it lets go, so a
        // lock on a file no longer at the name locks nothing: take the new one.
        if (lockBefore(descriptor, deadline) && ::lstat(path_.constData(), &atName) == 0 && sameFile(atName, opened)) {
            descriptor_ = descriptor;
            return;
        }
        ::close(descriptor);
    } while (!deadline.hasExpired());
}

StartLock::~StartLock()
{
    if (descriptor_ < 0)
        return;
    ::unlink(path_.constData());
    ::close(descriptor_);
}
