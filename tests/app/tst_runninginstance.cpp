#include "app/InstanceName.h"
#include "app/RunningInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

#include <atomic>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Which folder's instance a start finds, and what a start does with what it finds.
class RunningInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameFolderSameName_data();
    void sameFolderSameName();
    void placeOfTheSocket_data();
    void placeOfTheSocket();

    void secondStartIsShown();
    void noInstanceOrAStaleOneLetsTheStartGoOn_data();
    void noInstanceOrAStaleOneLetsTheStartGoOn();
    void aSilentInstanceCountsAsNoneAndKeepsItsName();
    void onlyTheShowRequestIsAnswered_data();
    void onlyTheShowRequestIsAnswered();
    void aStartHandsOnTheTokenItWasGiven_data();
    void aStartHandsOnTheTokenItWasGiven();
    void anotherUsersSocketLearnsNothing();
    void aRequestUnminimisesTheWindow();

private:
    QString socketPath(const char *name) const { return directory_->filePath(name); }

    std::optional<QTemporaryDir> directory_;
    QByteArray savedRuntimeDirectory_;
    QString savedCurrentDirectory_;
};

namespace {

// The first start, answering on a thread of its own while the test asks as the second.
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

// What a killed instance leaves: a socket file with nobody listening.
void leaveStaleSocket(const QString &path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    QVERIFY(::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    ::close(descriptor);
}

bool someoneListens(const QString &serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    return socket.waitForConnected(1000);
}

ino_t inodeOf(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// What a start that asks with `request` hears back.
QByteArray answerTo(const QString &serverName, const QByteArray &request)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(1000))
        return "no connection";
    socket.write(request);
    socket.waitForBytesWritten(1000);
    if (request.isEmpty())
        socket.disconnectFromServer();
    QByteArray answer;
    while (socket.waitForReadyRead(1000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

} // namespace

void RunningInstanceTest::init()
{
    savedRuntimeDirectory_ = qgetenv("XDG_RUNTIME_DIR");
    savedCurrentDirectory_ = QDir::currentPath();
    directory_.emplace();
    QVERIFY(directory_->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(directory_->path()));
}

void RunningInstanceTest::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", savedRuntimeDirectory_);
    QDir::setCurrent(savedCurrentDirectory_);
    directory_.reset();
}

void RunningInstanceTest::sameFolderSameName_data()
{
    // clang-format off
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameName");

    QTest::newRow("the same folder twice") << "lists/a" << "lists/a" << true;
    QTest::newRow("the folder and a link to it") << "link-to-a" << "lists/a" << true;
    QTest::newRow("a link to the folder's parent") << "link-to-lists/a" << "lists/a" << true;
    QTest::newRow("with a dot and a trailing slash") << "lists/./a/" << "lists/a" << true;
    QTest::newRow("through a subfolder and back") << "lists/a/sub/.." << "lists/a" << true;
    QTest::newRow("two folders") << "lists/a" << "lists/b" << false;
    QTest::newRow("a folder and its subfolder") << "lists/a" << "lists/a/sub" << false;
    QTest::newRow("names that differ in case only") << "lists/a" << "lists/A" << false;
    // clang-format on
}

void RunningInstanceTest::sameFolderSameName()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameName);
    const fs::path root = directory_->path().toStdString();
    for (const char *folder : {"lists/a/sub", "lists/b", "lists/A"})
        fs::create_directories(root / folder);
    fs::create_directory_symlink(root / "lists/a", root / "link-to-a");
    fs::create_directory_symlink(root / "lists", root / "link-to-lists");

    const QString firstName = instanceServerName(root / first.toStdString());
    const QString secondName = instanceServerName(root / second.toStdString());
    QCOMPARE(firstName == secondName, sameName);
    // Relative to the current folder, the same folder gives the same name.
    QDir::setCurrent(directory_->path());
    QCOMPARE(instanceServerName(first.toStdString()), firstName);
}

enum class RuntimeDirectory {
    Private,
    Unset,
    OpenToGroup,
    Relative,
    TooLong
};
Q_DECLARE_METATYPE(RuntimeDirectory)

void RunningInstanceTest::placeOfTheSocket_data()
{
    // clang-format off
    QTest::addColumn<RuntimeDirectory>("runtimeDirectory");
    QTest::addColumn<bool>("inRuntimeDirectory");

    QTest::newRow("a private runtime folder holds it") << RuntimeDirectory::Private << true;
    QTest::newRow("no runtime folder: the temporary folder") << RuntimeDirectory::Unset << false;
    QTest::newRow("a runtime folder the group may enter is passed over") << RuntimeDirectory::OpenToGroup << false;
    QTest::newRow("a relative runtime folder is passed over") << RuntimeDirectory::Relative << false;
    QTest::newRow("a path too long for a socket address is passed over") << RuntimeDirectory::TooLong << false;
    // clang-format on
}

void RunningInstanceTest::placeOfTheSocket()
{
    QFETCH(RuntimeDirectory, runtimeDirectory);
    QFETCH(bool, inRuntimeDirectory);
    QString runtime = directory_->filePath("runtime");
    if (runtimeDirectory == RuntimeDirectory::TooLong)
        runtime += '/' + QString(100, 'r');
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | (runtimeDirectory == RuntimeDirectory::OpenToGroup ? QFile::ReadGroup | QFile::ExeGroup : QFile::Permissions())));
    switch (runtimeDirectory) {
    case RuntimeDirectory::Unset:
        qunsetenv("XDG_RUNTIME_DIR");
        break;
    case RuntimeDirectory::Relative:
        QDir::setCurrent(directory_->path());
        qputenv("XDG_RUNTIME_DIR", "runtime");
        break;
    default:
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }

    const QString name = instanceServerName(directory_->path().toStdString());
    const QString place = QFileInfo(name).path();
    QCOMPARE(place == runtime, inRuntimeDirectory);
    if (!inRuntimeDirectory) {
        QCOMPARE(place, QDir::cleanPath(QDir::tempPath()));
        QVERIFY2(QFileInfo(name).fileName().startsWith(QString("pares-%1-").arg(::geteuid())),
                 qPrintable(name));
    }
    QVERIFY(QFile::encodeName(name).size() < qsizetype(sizeof(sockaddr_un::sun_path)));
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

    QTest::newRow("no socket at the name") << false;
    QTest::newRow("the socket of a killed instance") << true;
    // clang-format on
}

void RunningInstanceTest::noInstanceOrAStaleOneLetsTheStartGoOn()
{
    QFETCH(bool, staleSocket);
    const QString name = socketPath("pares-first");
    if (staleSocket)
        leaveStaleSocket(name);

    RunningInstance start(name);
    QVERIFY(!start.otherShown());
    QVERIFY2(someoneListens(name), "the start that went on listens for the next one");
    QCOMPARE(QFileInfo(name).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

void RunningInstanceTest::aSilentInstanceCountsAsNoneAndKeepsItsName()
{
    const QString name = socketPath("pares-first");
    // Listens, but no event loop runs to answer while the start waits.
    QLocalServer silent;
    QVERIFY(silent.listen(name));
    const ino_t itsSocket = inodeOf(name);

    RunningInstance start(name);
    QVERIFY(!start.otherShown());
    QCOMPARE(inodeOf(name), itsSocket);
}

void RunningInstanceTest::onlyTheShowRequestIsAnswered_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("showRequests");
    QTest::addColumn<QByteArray>("token");

    const QByteArray shown = "shown\n";
    const QByteArray longest(255, 't');
    QTest::newRow("show") << QByteArray("show\n") << shown << 1 << QByteArray();
    QTest::newRow("show with a token") << QByteArray("show gnome-shell/pares/21-3-host_TIME5\n") << shown << 1 << QByteArray("gnome-shell/pares/21-3-host_TIME5");
    QTest::newRow("show with a token of 255 characters") << "show " + longest + '\n' << shown << 1 << longest;
    QTest::newRow("a token of 256 characters") << "show " + longest + "t\n" << QByteArray() << 0 << QByteArray();
    QTest::newRow("a line longer than any request") << "show " + QByteArray(4000, 't') + '\n' << QByteArray() << 0 << QByteArray();
    QTest::newRow("a token with a blank in it") << QByteArray("show to ken\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("a token with a control character") << QByteArray("show to\x01ken\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("a token outside ASCII") << QByteArray("show caf\xc3\xa9\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("a blank and no token") << QByteArray("show \n") << QByteArray() << 0 << QByteArray();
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

    QTest::newRow("no token") << std::optional<QByteArray>() << QByteArray();
    QTest::newRow("a token") << std::optional<QByteArray>("kwin-7f3e") << QByteArray("kwin-7f3e");
    QTest::newRow("an empty token") << std::optional<QByteArray>("") << QByteArray();
    QTest::newRow("a token too long") << std::optional<QByteArray>(QByteArray(256, 't')) << QByteArray();
    QTest::newRow("a token with a line end in it") << std::optional<QByteArray>("a\nshow b") << QByteArray();
    // clang-format on
}

void RunningInstanceTest::aStartHandsOnTheTokenItWasGiven()
{
    QFETCH(std::optional<QByteArray>, given);
    QFETCH(QByteArray, handedOn);
    const QString name = socketPath("pares-first");
    FirstStart first(name);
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

void RunningInstanceTest::anotherUsersSocketLearnsNothing()
{
    if (::geteuid() != 0)
        QSKIP("a socket of another user needs root to make");
    // A folder anyone may write in, as the temporary folder is.
    QVERIFY(QFile::setPermissions(directory_->path(), QFile::Permissions(0x7777)));
    const QString name = socketPath("pares-first");
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Another user who answers as an instance would, and counts what it hears.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(name);
        std::copy(bytes.begin(), bytes.end(), address.sun_path);
        ::umask(0);
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0)
            ::_exit(101);
        (void)!::write(ready[1], "r", 1);
        const int peer = ::accept(listener, nullptr, nullptr);
        (void)!::write(peer, "shown\n", 6);
        pollfd input{peer, POLLIN, 0};
        char heard[16];
        ::_exit(::poll(&input, 1, 2000) == 1 && ::read(peer, heard, sizeof heard) > 0 ? 1 : 0);
    }
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));

    RunningInstance start(name);
    QVERIFY(!start.otherShown());
    struct stat status = {};
    QVERIFY(::lstat(QFile::encodeName(name).constData(), &status) == 0);
    QCOMPARE(status.st_uid, uid_t(65534));

    int childStatus = 0;
    QCOMPARE(::waitpid(child, &childStatus, 0), child);
    QVERIFY(WIFEXITED(childStatus));
    QCOMPARE(WEXITSTATUS(childStatus), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

void RunningInstanceTest::aRequestUnminimisesTheWindow()
{
    const QString name = socketPath("pares-first");
    RunningInstance instance(name);
    QWidget window;
    showOnRequest(instance, window);
    window.showMinimized();
    QVERIFY(window.isMinimized());

    emit instance.showRequested({});
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
}

QTEST_MAIN(RunningInstanceTest)
#include "tst_runninginstance.moc"
