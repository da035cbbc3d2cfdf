// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/RunningInstance.h"

#include "app/WindowActivation.h"
#include "ui/Failures.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Where no window lock can be had, an instance slower than this to answer
// counts as none: the start goes on. A connection that sends nothing for as
// long is dropped.
constexpr int kAnswerTimeoutMs = 1000;
// How often a start that waits for the open window looks whether it is still open.
constexpr int kLookAgainMs = 20;
// After this long a start waiting for a busy window says why it waits.
constexpr int kSayWhyAfterMs = 3000;
// Starts are answered in a moment, so a few at once are plenty; more are
// dropped, so that a flood of connections cannot use up the descriptors, which
// would make the server close.
constexpr qsizetype kMostStartsAnsweredAtOnce = 8;

// "show\n", or "show TOKEN\n" when this start was given an activation token.
const QByteArray kShowRequest = "show";
const QByteArray kShownAnswer = "shown\n";
constexpr qsizetype kLongestRequest = 5 + kLongestActivationToken + 1;

QByteArray showRequestWith(const QByteArray &activationToken)
{
    return (activationToken.isEmpty() ? kShowRequest : kShowRequest + ' ' + activationToken) + '\n';
}

// The token of a well-formed request (empty for a plain "show"); nothing for any other line.
std::optional<QByteArray> tokenOfRequest(const QByteArray &line)
{
    if (line == kShowRequest)
        return QByteArray();
    if (!line.startsWith(kShowRequest + ' '))
        return std::nullopt;
    QByteArray token = line.mid(kShowRequest.size() + 1);
    if (!isActivationToken(token))
        return std::nullopt;
    return token;
}

enum class Probe {
    NoneListening, // no socket, or one that a killed instance left behind
    Answered,
    Silent,  // someone listens but does not answer in time
    Foreign, // anything at the name but this user's socket, or another user at its end
};

bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
        && credentials.uid == ::geteuid();
}

// Only nothing at all, or a socket this user made, may be replaced or asked.
bool mayTakeName(const QString &serverName)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(serverName).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

// Asks whoever listens at serverName, waiting for the answer as long as
// keepWaiting says, asked every kLookAgainMs.
Probe askToShow(const QString &serverName, const std::function<bool()> &keepWaiting)
{
    // A link there is never followed: it could lead to the window of another list.
    if (!mayTakeName(serverName))
        return Probe::Foreign;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kAnswerTimeoutMs)) {
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
        case QLocalSocket::ConnectionRefusedError:
            return Probe::NoneListening;
        case QLocalSocket::SocketTimeoutError:
            return Probe::Silent;
        default:
            return Probe::Foreign;
        }
    }
    // Checked before anything is sent, so another user's socket learns nothing.
    if (!peerIsThisUser(socket))
        return Probe::Foreign;
    socket.write(showRequestWith(activationTokenOfThisStart()));
    if (!socket.waitForBytesWritten(kAnswerTimeoutMs))
        return Probe::Silent;
    while (socket.bytesAvailable() < kShownAnswer.size() && socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForReadyRead(kLookAgainMs) && !keepWaiting())
            break;
    }
    return socket.read(kShownAnswer.size()) == kShownAnswer ? Probe::Answered : Probe::Silent;
}

// Says once, after a while, why the start has not ended yet.
class WhyTheStartWaits
{
public:
    WhyTheStartWaits() { waited_.start(); }
    void sayWhenDue()
    {
        if (!said_ && waited_.elapsed() >= kSayWhyAfterMs) {
            said_ = true;
            qCWarning(unexpectedFailures, "waiting for the window already open on this list, which is busy");
        }
    }

private:
    QElapsedTimer waited_;
    bool said_ = false;
};

} // namespace

RunningInstance::RunningInstance(const QString &serverName, QObject *parent)
    : RunningInstance(serverName, WindowLock(serverName), parent)
{
}

RunningInstance::RunningInstance(const QString &serverName, WindowLock lock, QObject *parent)
    : QObject(parent)
    , lock_(std::move(lock))
    , server_(this)
{
    // Without a folder of its own the start opens its window as if no other ran.
    if (serverName.isEmpty())
        return;
    if (!lock_.usable()) {
        askOnceWithoutTheLock(serverName);
        return;
    }
    if (!lock_.held() && waitForTheOpenWindow(serverName)) {
        otherShown_ = true;
        return;
    }
    // No window holds the list: whatever is at the name is a killed one's.
    listenInPlaceOfStaleName(serverName);
}

// The window that holds the lock may be reading or saving and answer only
// afterwards: it is waited for as long as it holds the lock. True once it
// has answered; false once the lock is this start's.
bool RunningInstance::waitForTheOpenWindow(const QString &serverName)
{
    WhyTheStartWaits why;
    const auto stillHeld = [&] {
        why.sayWhenDue();
        return !lock_.take();
    };
    for (;;) {
        if (askToShow(serverName, stillHeld) == Probe::Answered)
            return true;
        if (!stillHeld())
            return false;
        // Not listening yet, or gone and not yet let go of the lock.
        QThread::msleep(kLookAgainMs);
    }
}

void RunningInstance::askOnceWithoutTheLock(const QString &serverName)
{
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    switch (askToShow(serverName, [&] { return !deadline.hasExpired(); })) {
    case Probe::Answered:
        otherShown_ = true;
        break;
    case Probe::NoneListening:
    case Probe::Foreign:
        listenInPlaceOfStaleName(serverName);
        break;
    case Probe::Silent:
        // The name stays with the instance that holds it: when it ends, Qt
        // removes the socket at its name, which would be ours.
        break;
    }
}

bool RunningInstance::otherShown() const
{
    return otherShown_;
}

void RunningInstance::listenInPlaceOfStaleName(const QString &serverName)
{
    if (!mayTakeName(serverName))
        return;
    QLocalServer::removeServer(serverName);
    // The folder keeps others out; Qt's access options would bind elsewhere and
    // rename the socket over the name, replacing whatever took it meanwhile.
    if (server_.listen(serverName))
        connect(&server_, &QLocalServer::newConnection, this, &RunningInstance::answerStarts);
}

void RunningInstance::answerStarts()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket) || startsBeingAnswered() > kMostStartsAnsweredAtOnce) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A start waits this long for its answer, and is given as long to ask.
        QTimer::singleShot(kAnswerTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answerRequest(*socket); });
    }
}

qsizetype RunningInstance::startsBeingAnswered() const
{
    const QList<QLocalSocket *> sockets = server_.findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly);
    return std::count_if(sockets.begin(), sockets.end(), [](const QLocalSocket *socket) { return socket->state() == QLocalSocket::ConnectedState; });
}

void RunningInstance::answerRequest(QLocalSocket &socket)
{
    if (!socket.canReadLine() && socket.bytesAvailable() < kLongestRequest)
        return;
    // A line longer than any request is no request: it is not read to its end.
    QByteArray line = socket.readLine(kLongestRequest + 1);
    if (line.endsWith('\n')) {
        line.chop(1);
        if (const std::optional<QByteArray> token = tokenOfRequest(line)) {
            emit showRequested(*token);
            socket.write(kShownAnswer);
        }
    }
    socket.disconnectFromServer();
}

void showOnRequest(RunningInstance &instance, QWidget &window)
{
    QObject::connect(&instance, &RunningInstance::showRequested, &window,
                     [&window](const QByteArray &activationToken) { bringToFront(window, activationToken); });
}
