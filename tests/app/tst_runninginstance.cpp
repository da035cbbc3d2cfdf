// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "InstanceNames.h"
#include "app/RunningInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <thread>

// The column of tokens given to a start needs three states: no variable, an empty one and one with
// text. A plain QByteArray could not keep the first two apart.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

// What a start does with what it finds at its names, and how a running
// instance answers the starts after it.
class RunningInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after every data row, so no socket, lock file or
    // planted file reaches the next row.
    void init();
    void cleanup();

    void secondStartIsShown();
    void noInstanceOrAStaleOneLetsTheStartGoOn_data();
    void noInstanceOrAStaleOneLetsTheStartGoOn();
    void aNameThatIsNotWhatItShouldBeIsLeftAlone_data();
    void aNameThatIsNotWhatItShouldBeIsLeftAlone();
    void aSilentListenerWithoutTheLockIsNoWindow();
    void aBusyWindowIsWaitedForWhileItHoldsTheLock_data();
    void aBusyWindowIsWaitedForWhileItHoldsTheLock();
    void onlyTheShowRequestIsAnswered_data();
    void onlyTheShowRequestIsAnswered();
    void aStartHandsOnTheTokenItWasGiven_data();
    void aStartHandsOnTheTokenItWasGiven();
    void aStartThatSaysNothingIsDropped();
    void aFloodOfConnectionsCannotCloseTheServer();
    void anotherUsersSocketLearnsNothing();
    void aRequestShowsTheWindowWithTheKeyboard();

private:
    // The path is absolute, and QLocalServer and QLocalSocket take such a name as it stands
    // instead of looking for it in the temporary folder.
    QString socketPath(const char *name) const { return directory_->filePath(name); }

    // Optional so that each row can make and drop its own folder: the reset() in cleanup() runs
    // the destructor, which removes the folder with all that is in it.
    std::optional<QTemporaryDir> directory_;
};

namespace {

// Long enough that a start that did not wait could not have taken as long.
constexpr int kBusyMs = 1500;

ino_t inodeOf(const QString &path)
{
    return statusOf(path).st_ino;
}

// What a start that asks with `request` hears back.
QByteArray answerTo(const QString &serverName, const QByteArray &request)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // The text keeps a failed connection apart from an empty answer, which is what rows with a
    // refused request expect.
    if (!socket.waitForConnected(1000))
        return "no connection";
    socket.write(request);
    socket.waitForBytesWritten(1000);
    // An empty request stands for a start that hangs up at once. The others keep their side open,
    // so that the instance decides when the talk ends.
    if (request.isEmpty())
        socket.disconnectFromServer();
    QByteArray answer;
    // Ends when the instance closes the connection or stays silent for a second. Bytes may still
    // be buffered when the wait fails, hence the last readAll() below.
    while (socket.waitForReadyRead(1000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

} // namespace

void RunningInstanceTest::init()
{
    directory_.emplace();
    QVERIFY(directory_->isValid());
}

void RunningInstanceTest::cleanup()
{
    directory_.reset();
}

void RunningInstanceTest::secondStartIsShown()
{
    const QString name = socketPath("pares-first");
    FirstStart first(name);
    RunningInstance second(name);
    QVERIFY(second.otherShown());
    QCOMPARE(first.showRequests.load(), 1);
    QVERIFY(someoneListens(name));
}

void RunningInstanceTest::noInstanceOrAStaleOneLetsTheStartGoOn_data()
{
    // clang-format off
    QTest::addColumn<bool>("staleSocket");
    QTest::addColumn<bool>("staleLock");

    QTest::newRow("nothing at the names") << false << false;
    QTest::newRow("the socket of a killed instance") << true << false;
    QTest::newRow("the lock of a start killed while it held it") << false << true;
    // clang-format on
}

void RunningInstanceTest::noInstanceOrAStaleOneLetsTheStartGoOn()
{
    QFETCH(bool, staleSocket);
    QFETCH(bool, staleLock);
    const QString name = socketPath("pares-first");
    if (staleSocket)
        leaveStaleSocket(name);
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. What is left is an empty lock file that nobody holds, as after a killed start.
    if (staleLock)
        QVERIFY(QFile(name + ".lock").open(QIODevice::WriteOnly));

    {
        // The block ends the instance's life before the checks that follow it, which are about
        // what remains once its destructor has run.
        RunningInstance start(name);
        QVERIFY(!start.otherShown());
        QVERIFY2(someoneListens(name), "the start that went on listens for the next one");
        QVERIFY2(lockIsHeld(name), "the window holds its lock while it lives");
    }
    QVERIFY2(!lockIsHeld(name), "the lock goes with the window");
    QVERIFY2(QFile::exists(name + ".lock"), "the lock's file stays, for every start to lock the same file");
}

enum class Planted {
    Fifo,
    // The size is only claimed, with no data written, so the row costs no disk space. A start that
    // read the whole file would notice all 8 GB.
    SparseFileOf8GB,
    LinkToAFile,
    AnotherUsersEmptyFile,
    LinkToAnotherListsInstance,
};
Q_DECLARE_METATYPE(Planted)

void RunningInstanceTest::aNameThatIsNotWhatItShouldBeIsLeftAlone_data()
{
    // clang-format off
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<QString>("atName");
    // False means only that listening is not checked. With the lock's name taken the socket's name
    // is still free, so the start can listen; in the last three rows the socket's own name is
    // taken.
    QTest::addColumn<bool>("listens");

    QTest::newRow("a FIFO at the lock's name") << Planted::Fifo << "pares-first.lock" << true;
    QTest::newRow("a sparse file of 8 GB at the lock's name") << Planted::SparseFileOf8GB << "pares-first.lock" << true;
    QTest::newRow("a link at the lock's name") << Planted::LinkToAFile << "pares-first.lock" << true;
    QTest::newRow("another user's file at the lock's name") << Planted::AnotherUsersEmptyFile << "pares-first.lock" << true;
    QTest::newRow("a FIFO at the socket's name") << Planted::Fifo << "pares-first" << false;
    QTest::newRow("a file at the socket's name") << Planted::SparseFileOf8GB << "pares-first" << false;
    QTest::newRow("a link at the socket's name to another list's instance") << Planted::LinkToAnotherListsInstance << "pares-first" << false;
    // clang-format on
}

void RunningInstanceTest::aNameThatIsNotWhatItShouldBeIsLeftAlone()
{
    QFETCH(Planted, planted);
    QFETCH(QString, atName);
    QFETCH(bool, listens);
    const QString name = socketPath("pares-first");
    const QString plantedPath = directory_->filePath(atName);
    const QByteArray plantedBytes = QFile::encodeName(plantedPath);
    std::optional<FirstStart> otherList;
    switch (planted) {
    case Planted::Fifo:
        // Opening a FIFO for reading alone blocks until a writer comes, and none does here, so a
        // start that opened it that way would hang.
        QVERIFY(::mkfifo(plantedBytes.constData(), 0600) == 0);
        break;
    case Planted::SparseFileOf8GB: {
        QFile file(plantedPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8 << 30 is 8589934592, more than an int holds, hence the qint64 before the shift.
        QVERIFY(file.resize(qint64(8) << 30));
        break;
    }
    case Planted::LinkToAFile:
        QVERIFY(QFile(socketPath("a-file")).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(socketPath("a-file"), plantedPath));
        break;
    case Planted::AnotherUsersEmptyFile:
        // Only root may give a file to another user, so the row is skipped for everyone else.
        if (::geteuid() != 0)
            QSKIP("a file of another user needs root to make");
        QVERIFY(QFile(plantedPath).open(QIODevice::WriteOnly));
        QVERIFY(::chown(plantedBytes.constData(), 65534, 65534) == 0);
        break;
    case Planted::LinkToAnotherListsInstance:
        // Kept in the optional outside the switch so that the other list's instance is alive and
        // listening while the start runs into the link.
        otherList.emplace(socketPath("pares-other"));
        QVERIFY(QFile::link(socketPath("pares-other"), plantedPath));
        break;
    }
    const struct stat before = statusOf(plantedPath);

    RunningInstance start(name);
    QVERIFY(!start.otherShown());
    const struct stat after = statusOf(plantedPath);
    // The inode shows a file replaced by another, the owner and mode a file taken over, the size
    // one that was emptied or written to: the sparse file would drop from 8589934592 to 0 if it
    // were opened with truncation.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_size, before.st_size);
    if (listens)
        QVERIFY2(someoneListens(name), "the start goes on without the lock and listens");
    // Following the link would reach a live instance, which would then show the window of the
    // wrong list. Its count staying at 0 proves that no request got there.
    if (otherList)
        QCOMPARE(otherList->showRequests.load(), 0);
}

// A listener that holds no window lock is no window of this list: the start
// takes the lock and the name.
void RunningInstanceTest::aSilentListenerWithoutTheLockIsNoWindow()
{
    const QString name = socketPath("pares-first");
    // Listens, but no event loop runs to answer while the start waits.
    QLocalServer silent;
    QVERIFY(silent.listen(name));
    const ino_t itsSocket = inodeOf(name);

    // The kernel completes connections to a listening socket without the listener's help, so
    // connecting alone does not prove that a window is there to answer.
    RunningInstance start(name);
    QVERIFY(!start.otherShown());
    // The socket at the name is another file now: the start put its own there instead of sharing
    // or giving up the name.
    QVERIFY(inodeOf(name) != itsSocket);
    QVERIFY(lockIsHeld(name));
}

void RunningInstanceTest::aBusyWindowIsWaitedForWhileItHoldsTheLock_data()
{
    QTest::addColumn<bool>("answersAtLast");

    QTest::newRow("it answers once it is done") << true;
    QTest::newRow("it ends without answering") << false;
}

// A window that reads a long file or saves to a slow disk answers nothing
// for a while; the later start waits, and opens a window only once the busy
// one is gone.
void RunningInstanceTest::aBusyWindowIsWaitedForWhileItHoldsTheLock()
{
    QFETCH(bool, answersAtLast);
    const QString name = socketPath("pares-first");
    BusyWindow busy(name);
    // The busy window needs a thread of its own, because the start below blocks this one while it
    // waits.
    std::thread window([&] { answersAtLast ? busy.answerAfter(kBusyMs) : busy.endAfter(kBusyMs); });
    // The checks return from the function when they fail, and destroying a thread that was not
    // joined ends the whole program. The guard is declared last, so it joins before the thread
    // object, and before the variables that the thread uses by reference.
    const auto joined = qScopeGuard([&] { window.join(); });

    QElapsedTimer waited;
    waited.start();
    RunningInstance start(name);
    // Read right after the constructor, so all the waiting must have happened inside it;
    // otherShown() is already settled when it returns.
    QVERIFY2(waited.elapsed() >= kBusyMs, "the start waited for the busy window");
    QCOMPARE(start.otherShown(), answersAtLast);
    QVERIFY2(lockIsHeld(name), "the lock stays with the busy window, or goes to the start after it");
    if (!answersAtLast)
        QVERIFY2(someoneListens(name), "the start that opens the window listens for the next one");
}

void RunningInstanceTest::onlyTheShowRequestIsAnswered_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("showRequests");
    QTest::addColumn<QByteArray>("token");

    const QByteArray shown = "shown\n";
    // The longest token that passes. The rows below stand on both sides of the limit: 255
    // characters make a request of 5 + 255 + 1 = 261 bytes and are answered, one more is refused.
    const QByteArray longest(255, 't');
    QTest::newRow("show") << QByteArray("show\n") << shown << 1 << QByteArray();
    QTest::newRow("show with a token") << QByteArray("show gnome-shell/pares/21-3-host_TIME5\n") << shown << 1 << QByteArray("gnome-shell/pares/21-3-host_TIME5");
    QTest::newRow("show with a token of 255 characters") << "show " + longest + '\n' << shown << 1 << longest;
    // A token too long refuses the whole request: no answer and no window shown, rather than a
    // window shown with the token cut or left out.
    QTest::newRow("a token of 256 characters") << "show " + longest + "t\n" << QByteArray() << 0 << QByteArray();
    QTest::newRow("a line longer than any request") << "show " + QByteArray(4000, 't') + '\n' << QByteArray() << 0 << QByteArray();
    QTest::newRow("a token with a blank in it") << QByteArray("show to ken\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("a token with a control character") << QByteArray("show to\x01ken\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("a token outside ASCII") << QByteArray("show caf\xc3\xa9\n") << QByteArray() << 0 << QByteArray();
    // Not the same as "show" alone: the blank announces a token, and an empty one is refused.
    QTest::newRow("a blank and no token") << QByteArray("show \n") << QByteArray() << 0 << QByteArray();
    // Without the line end the instance can't know that the request is complete, so it must not
    // act on what has come so far.
    QTest::newRow("a request without its line end") << QByteArray("show token") << QByteArray() << 0 << QByteArray();
    QTest::newRow("another word") << QByteArray("hello\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("show in capitals") << QByteArray("SHOW\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("nothing before hanging up") << QByteArray() << QByteArray() << 0 << QByteArray();
    // clang-format on
}

void RunningInstanceTest::onlyTheShowRequestIsAnswered()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    QFETCH(int, showRequests);
    QFETCH(QByteArray, token);
    const QString name = socketPath("pares-first");
    FirstStart first(name);
    // answerTo() blocks this thread without running an event loop, so the first instance has to
    // answer from outside it.
    QCOMPARE(answerTo(name, request), answer);
    QCOMPARE(first.showRequests.load(), showRequests);
    QCOMPARE(first.lastToken(), token);
    QVERIFY2(someoneListens(name), "the instance still listens after any request");
}

void RunningInstanceTest::aStartHandsOnTheTokenItWasGiven_data()
{
    // clang-format off
    QTest::addColumn<std::optional<QByteArray>>("given");
    QTest::addColumn<QByteArray>("handedOn");

    // An optional without a value unsets the variable, while the row with "" sets it to an empty
    // text. Both must lead to a plain request.
    QTest::newRow("no token") << std::optional<QByteArray>() << QByteArray();
    QTest::newRow("a token") << std::optional<QByteArray>("kwin-7f3e") << QByteArray("kwin-7f3e");
    QTest::newRow("an empty token") << std::optional<QByteArray>("") << QByteArray();
    // One over the 255 characters that an instance accepts. Sent along, it would have the whole
    // request refused, so the start must drop it and ask without a token.
    QTest::newRow("a token too long") << std::optional<QByteArray>(QByteArray(256, 't')) << QByteArray();
    // Written out unchecked this would become "show a\nshow b\n", two lines and so two requests.
    // The count of 1 and the empty token below show that neither part was sent.
    QTest::newRow("a token with a line end in it") << std::optional<QByteArray>("a\nshow b") << QByteArray();
    // clang-format on
}

void RunningInstanceTest::aStartHandsOnTheTokenItWasGiven()
{
    QFETCH(std::optional<QByteArray>, given);
    QFETCH(QByteArray, handedOn);
    const QString name = socketPath("pares-first");
    FirstStart first(name);
    // The variable belongs to the whole process. It is put back right after the start and before
    // the checks, as a failed check returns and would leave this row's token to the later ones.
    const QByteArray saved = qgetenv("XDG_ACTIVATION_TOKEN");
    if (given)
        qputenv("XDG_ACTIVATION_TOKEN", *given);
    else
        qunsetenv("XDG_ACTIVATION_TOKEN");
    RunningInstance second(name);
    qputenv("XDG_ACTIVATION_TOKEN", saved);
    QVERIFY2(second.otherShown(), "a token that does not pass still leaves a plain request");
    QCOMPARE(first.showRequests.load(), 1);
    QCOMPARE(first.lastToken(), handedOn);
}

void RunningInstanceTest::aStartThatSaysNothingIsDropped()
{
    const QString name = socketPath("pares-first");
    FirstStart first(name);
    const int connection = connectTo(name);
    QVERIFY(connection >= 0);
    const auto closeConnection = qScopeGuard([connection] { ::close(connection); });
    pollfd input{connection, POLLIN, 0};
    // A closed connection counts as readable, so poll() returns 1 when the instance hangs up and 0
    // if it has not done so within 10 seconds.
    QCOMPARE(::poll(&input, 1, 10000), 1);
    char byte = 0;
    // A read of 0 bytes means end of file: the instance closed the connection and sent nothing
    // first.
    QCOMPARE(::read(connection, &byte, 1), ssize_t(0));
}

void RunningInstanceTest::aFloodOfConnectionsCannotCloseTheServer()
{
    // Fewer descriptors than the flood has connections, so that a server that
    // kept them all would run out of them.
    rlimit saved = {};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &saved) == 0);
    rlimit lowered = saved;
    // Only the soft limit goes down, to 128 against 400 connections. The hard limit stays, which
    // is what allows the guard and the child to raise it again. It is set before the first
    // instance is made, so it holds for its server from the start.
    lowered.rlim_cur = 128;
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &lowered) == 0);
    const auto restoreLimit = qScopeGuard([&saved] { ::setrlimit(RLIMIT_NOFILE, &saved); });
    const QString name = socketPath("pares-first");
    FirstStart first(name);

    int flooded[2];
    int release[2];
    // The child writes to the first pipe once it has made its connections; the second keeps it
    // alive, holding them, until this process closes its end.
    QVERIFY(::pipe(flooded) == 0 && ::pipe(release) == 0);
    const pid_t child = ::fork();
    // The child inherits the lowered limit and must raise it to hold 400 connections. It also
    // closes its copy of the release pipe's write end: with that copy open, its read at the end
    // would never see the pipe close.
    if (child == 0) {
        // Another program of this user that connects again and again and says
        // nothing, holding every connection it gets.
        ::setrlimit(RLIMIT_NOFILE, &saved);
        ::close(release[1]);
        // The descriptors are dropped on purpose, so each connection stays open until the child
        // exits. EAGAIN means that the server's queue is full; the child then waits a millisecond
        // and tries again, up to 1000 times. Another error moves on to the next connection.
        for (int connection = 0; connection < 400; ++connection) {
            for (int attempt = 0; attempt < 1000 && connectTo(name, SOCK_NONBLOCK) < 0 && errno == EAGAIN; ++attempt)
                ::usleep(1000);
        }
        (void)!::write(flooded[1], "f", 1);
        // Blocks until the parent closes the pipe, which ends the read with 0 bytes. _exit() then
        // skips the exit handlers and destructors that the child copied from the test, such as the
        // one that removes the folder.
        char byte = 0;
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ::close(flooded[1]);
    ::close(release[0]);
    char byte = 0;
    // Waits for the child's byte, so that the request below is made against the full flood.
    QCOMPARE(::read(flooded[0], &byte, 1), ssize_t(1));
    // Still flooded: the silent ones are dropped, and a start is answered.
    QTRY_COMPARE_WITH_TIMEOUT(answerTo(name, "show\n"), QByteArray("shown\n"), 10000);
    ::close(release[1]);
    ::close(flooded[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
}

void RunningInstanceTest::anotherUsersSocketLearnsNothing()
{
    if (::geteuid() != 0)
        QSKIP("a socket of another user needs root to make");
    // A folder anyone may write in, as the temporary folder is.
    QVERIFY(QFile::setPermissions(directory_->path(), QFile::Permissions(0x7777)));
    const QString name = socketPath("pares-first");
    int ready[2];
    int done[2];
    QVERIFY(::pipe(ready) == 0 && ::pipe(done) == 0);
    const pid_t child = ::fork();
    // The group is changed before the user, since a process that has given up root may no longer
    // change its group. The child reports by exit code: 100 and 101 for a setup that failed, 1 if
    // it heard something, 0 if not.
    if (child == 0) {
        // Another user who answers as an instance would, and tells whether it
        // heard anything before the start was over.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(name);
        ::umask(0);
        // With a umask of 0 the socket's file is open to all users, so it is not the file's
        // permissions that keep a start from talking to it.
        if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0)
            ::_exit(101);
        (void)!::write(ready[1], "r", 1);
        pollfd events[] = {{listener, POLLIN, 0}, {done[0], POLLIN, 0}};
        // Exits with 0 if the start was over, or 10 seconds passed, without a connection: a start
        // that does not even connect has told nothing.
        if (::poll(events, 2, 10000) != 1 || !(events[0].revents & POLLIN))
            ::_exit(0);
        // A connection by itself does not count against the start, only bytes do. The child
        // answers "shown" unasked, to tempt the start into believing it, then listens for up to 2
        // seconds.
        const int peer = ::accept(listener, nullptr, nullptr);
        (void)!::write(peer, "shown\n", 6);
        pollfd input{peer, POLLIN, 0};
        char heard[16];
        ::_exit(::poll(&input, 1, 2000) == 1 && ::read(peer, heard, sizeof heard) > 0 ? 1 : 0);
    }
    char byte = 0;
    // Holds the start back until the other user's socket listens; earlier it would find the name
    // free and take it.
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));

    RunningInstance start(name);
    (void)!::write(done[1], "d", 1);
    QVERIFY(!start.otherShown());
    // The socket still belongs to the other user, so the start neither removed nor replaced it.
    QCOMPARE(statusOf(name).st_uid, uid_t(65534));

    int childStatus = 0;
    QCOMPARE(::waitpid(child, &childStatus, 0), child);
    // The exit code means something only if the child exited by itself, so this is checked first.
    QVERIFY(WIFEXITED(childStatus));
    QCOMPARE(WEXITSTATUS(childStatus), 0);
    for (const int end : {ready[0], ready[1], done[0], done[1]})
        ::close(end);
}

void RunningInstanceTest::aRequestShowsTheWindowWithTheKeyboard()
{
    const QString name = socketPath("pares-first");
    RunningInstance instance(name);
    QWidget window;
    auto *textBox = new QLineEdit(&window);
    showOnRequest(instance, window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), textBox);
    // Another program's window took the keyboard, then this one was minimised.
    QWidget other;
    // The other window must really be active first. Otherwise the last two checks could pass on
    // the keyboard focus that the window had from the beginning.
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.showMinimized();
    QVERIFY(window.isMinimized());

    // Emitted directly, with an empty token and no socket, so only the link that showOnRequest()
    // made is tested. The window must be restored by the time the emit returns; becoming active is
    // waited for, because the window system grants that later.
    emit instance.showRequested({});
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), textBox);
}

QTEST_MAIN(RunningInstanceTest)
#include "tst_runninginstance.moc"
