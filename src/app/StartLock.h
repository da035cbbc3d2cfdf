#pragma once

#include <QByteArray>
#include <QString>

// Two starts of one list take turns, so that one listens and the other finds
// it. The lock is the kernel's, on an empty file of this user's own, so a killed
// start leaves no lock behind to be judged stale and no file is ever read. A
// name that holds anything else (a link, a FIFO, another user's file, a file
// with contents) is left alone, and the start goes on unlocked.
class StartLock
{
public:
    // Waits at most timeoutMs for the lock; after that the start goes on unlocked.
    StartLock(const QString &path, int timeoutMs);
    StartLock(const StartLock &) = delete;
    StartLock &operator=(const StartLock &) = delete;
    // Removes the file while still holding the lock.
    ~StartLock();

private:
    QByteArray path_;
    int descriptor_ = -1;
};
