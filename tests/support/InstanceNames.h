// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/RunningInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

// What the tests of the one-window machinery make and look for at a name.

// The first start, answering on a thread of its own while a test asks as the second.
class FirstStart
{
public:
    explicit FirstStart(const QString &serverName)
        : instance_(new RunningInstance(serverName))
    {
        QObject::connect(
            instance_, &RunningInstance::showRequested, instance_,
            [this](const QByteArray &token) {
                const QMutexLocker locker(&mutex_);
                lastToken_ = token;
                ++showRequests;
            },
            Qt::DirectConnection);
        instance_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, instance_, &QObject::deleteLater);
        thread_.start();
    }
    ~FirstStart()
    {
        thread_.quit();
        thread_.wait();
    }

    std::atomic<int> showRequests = 0;
    // The activation token of the last request, empty for a plain "show".
    QByteArray lastToken()
    {
        const QMutexLocker locker(&mutex_);
        return lastToken_;
    }

private:
    QMutex mutex_;
    QByteArray lastToken_;
    QThread thread_;
    RunningInstance *instance_;
};

inline sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    return address;
}

// What a killed instance leaves: a socket file with nobody listening.
inline void leaveStaleSocket(const QString &path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    QVERIFY(::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    ::close(descriptor);
}

// A connection of the plainest kind, as any program could make; -1 if refused.
inline int connectTo(const QString &path, int flags = 0)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return descriptor;
    ::close(descriptor);
    return -1;
}

inline bool someoneListens(const QString &serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(1000);
}

// What stands at path, not following a link; all zero when nothing does.
inline struct stat statusOf(const QString &path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Whether a window holds the lock of the list that listens at serverName.
inline bool lockIsHeld(const QString &serverName)
{
    const int descriptor = ::open(QFile::encodeName(serverName + ".lock").constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}

// A window busy reading or saving: it holds its lock and listens, but answers
// nothing until it is done; then it answers, or it ends.
class BusyWindow
{
public:
    explicit BusyWindow(const QString &serverName)
        : serverName_(serverName)
        , lock_(::open(QFile::encodeName(serverName + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
        , listening_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = addressOf(serverName);
        QVERIFY(::flock(lock_, LOCK_EX | LOCK_NB) == 0);
        QVERIFY(::bind(listening_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
        QVERIFY(::listen(listening_, 8) == 0);
    }
    ~BusyWindow() { end(); }
    BusyWindow(const BusyWindow &) = delete;
    BusyWindow &operator=(const BusyWindow &) = delete;

    void answerAfter(int ms)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        const int start = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        char request[64];
        if (start >= 0 && ::read(start, request, sizeof request) > 0)
            [[maybe_unused]]
            const ssize_t written = ::write(start, "shown\n", 6);
        if (start >= 0)
            ::close(start);
    }
    // As a window's end leaves things: its socket gone, then its lock.
    void endAfter(int ms)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        end();
    }

private:
    void end()
    {
        if (listening_ < 0)
            return;
        ::close(std::exchange(listening_, -1));
        ::unlink(QFile::encodeName(serverName_).constData());
        ::close(std::exchange(lock_, -1));
    }

    QString serverName_;
    int lock_;
    int listening_;
};
