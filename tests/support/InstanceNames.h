#pragma once

#include "app/RunningInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>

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
