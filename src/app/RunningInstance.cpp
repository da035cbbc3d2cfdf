#include "app/RunningInstance.h"

#include "app/WindowActivation.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

// An instance slower than this to answer counts as none: the start goes on.
constexpr int answerTimeoutMs = 1000;
// Long enough for another start to finish its own question and begin to listen.
constexpr int startLockTimeoutMs = answerTimeoutMs + 500;

// "show\n", or "show TOKEN\n" when this start was given an activation token.
const QByteArray showRequest = "show";
const QByteArray shownAnswer = "shown\n";
constexpr qsizetype longestRequest = 5 + longestActivationToken + 1;

QByteArray showRequestWith(const QByteArray &activationToken)
{
    return (activationToken.isEmpty() ? showRequest : showRequest + ' ' + activationToken) + '\n';
}

// The token of a well-formed request (empty for a plain "show"); nothing for any other line.
std::optional<QByteArray> tokenOfRequest(const QByteArray &line)
{
    if (line == showRequest)
        return QByteArray();
    if (!line.startsWith(showRequest + ' '))
        return std::nullopt;
    QByteArray token = line.mid(showRequest.size() + 1);
    if (!isActivationToken(token))
        return std::nullopt;
    return token;
}

enum class Probe {
    NoneListening, // no socket, or one that a killed instance left behind
    Answered,
    Silent,  // someone listens but does not answer in time
    Foreign, // a socket of another user, or one that cannot be used
};

bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
        && credentials.uid == ::geteuid();
}

Probe askToShow(const QString &serverName)
{
    QLocalSocket socket;
    const QDeadlineTimer deadline(answerTimeoutMs);
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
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
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return Probe::Silent;
    while (socket.bytesAvailable() < shownAnswer.size() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    return socket.read(shownAnswer.size()) == shownAnswer ? Probe::Answered : Probe::Silent;
}

// Only nothing at all, or a socket this user made, may be replaced.
bool mayTakeName(const QString &serverName)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(serverName).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

} // namespace

RunningInstance::RunningInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , server_(this)
{
    // Two starts at once take turns, so that one listens and the other finds it.
    // A lock that cannot be had (another user's file) only loses that.
    QLockFile startLock(serverName + ".lock");
    startLock.tryLock(startLockTimeoutMs);

    switch (askToShow(serverName)) {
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
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(serverName))
        connect(&server_, &QLocalServer::newConnection, this, &RunningInstance::answerStarts);
}

void RunningInstance::answerStarts()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answerRequest(*socket); });
    }
}

void RunningInstance::answerRequest(QLocalSocket &socket)
{
    if (!socket.canReadLine() && socket.bytesAvailable() < longestRequest)
        return;
    // A line longer than any request is no request: it is not read to its end.
    QByteArray line = socket.readLine(longestRequest + 1);
    if (line.endsWith('\n')) {
        line.chop(1);
        if (const std::optional<QByteArray> token = tokenOfRequest(line)) {
            emit showRequested(*token);
            socket.write(shownAnswer);
        }
    }
    socket.disconnectFromServer();
}

void showOnRequest(RunningInstance &instance, QWidget &window)
{
    QObject::connect(&instance, &RunningInstance::showRequested, &window,
                     [&window](const QByteArray &activationToken) { bringToFront(window, activationToken); });
}
