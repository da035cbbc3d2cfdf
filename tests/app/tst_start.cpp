// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <utility>

// The program itself, started from a folder of its own on the offscreen
// platform: what its start loads, and what an end by a signal leaves.
class StartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noPluginFromTheProgramsFolder_data();
    void noPluginFromTheProgramsFolder();
    void noLibraryFromTheProgramsOrTheCurrentFolder_data();
    void noLibraryFromTheProgramsOrTheCurrentFolder();
    void aSignalEndsTheProgramAsTheCloseBoxDoes_data();
    void aSignalEndsTheProgramAsTheCloseBoxDoes();
    void withoutADisplayTheStartSaysSoAndEnds_data();
    void withoutADisplayTheStartSaysSoAndEnds();

private:
    QString path(const QString &name) const { return directory_->filePath(name); }
    QStringList runtimeFolderEntries() const;
    QString installedProgram();
    void startProgram(const QProcessEnvironment &environment, const QString &program = {});
    void endProgram(int signalNumber);

    std::optional<QTemporaryDir> directory_;
    // One process object serves all rows, so cleanup() has to end a program that is still running
    // before the next row can start its own.
    QProcess program_;
};

void StartTest::init()
{
    directory_.emplace();
    QVERIFY(directory_->isValid());
    QVERIFY(QDir().mkpath(path("program")));
    QVERIFY(QDir().mkpath(path("runtime")));
    // A runtime folder must be open to its owner alone; mkpath() gives it whatever the umask
    // allows.
    QVERIFY(QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A copy, so that the tests can put plugins and a qt.conf beside the program without touching
    // the build folder.
    QVERIFY(QFile::copy(PARES_PROGRAM, path("program/pares")));
    // Set anew for each row, because the library test points it at another folder and the process
    // object keeps the setting.
    program_.setWorkingDirectory(directory_->path());
    // A signal the test itself ignores would stay ignored in the program.
    program_.setChildProcessModifier([] {
        // Runs in the child between fork and exec, so the test's own signal handling does not
        // change.
        for (const int number : {SIGTERM, SIGHUP, SIGINT})
            std::signal(number, SIG_DFL);
    });
}

void StartTest::cleanup()
{
    // Reached with a live program by tests that don't end it themselves and by failed ones. The
    // wait makes sure that it is gone before its folder is removed.
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
    directory_.reset();
}

QStringList StartTest::runtimeFolderEntries() const
{
    // Sockets are listed only with QDir::System; without it the program's socket would go unseen,
    // both while waiting for the start and when checking what is left.
    return QDir(path("runtime")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The program as an install puts it, in a prefix of the test's own.
QString StartTest::installedProgram()
{
    QProcess install;
    install.start(CMAKE_COMMAND, {"--install", PARES_BUILD_FOLDER, "--prefix", path("prefix")});
    if (!install.waitForFinished(60000) || install.exitCode() != 0)
        return {};
    QDirIterator files(path("prefix"), {"pares"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Another file of the same name may be installed too, so the one wanted is told by the
        // four bytes that open an ELF file. The literal is split because in "\x7fELF" the E would
        // be read as a further hex digit.
        if (file.open(QIODevice::ReadOnly) && file.read(4) == "\x7f"
                                                              "ELF")
            return file.fileName();
    }
    return {};
}

// Waits until the program listens for later starts: its application object,
// and with it every plugin of its start, is made by then.
void StartTest::startProgram(const QProcessEnvironment &environment, const QString &program)
{
    QProcessEnvironment full = environment;
    full.insert("XDG_RUNTIME_DIR", path("runtime"));
    full.insert("TMPDIR", directory_->path());
    program_.setProcessEnvironment(full);
    program_.start(program.isEmpty() ? path("program/pares") : program, {});
    QVERIFY2(program_.waitForStarted(), qPrintable(program_.errorString()));
    // Also stops waiting when the program ends early; the next check then fails at once with what
    // the program wrote to its error output, rather than after 10 seconds.
    QTRY_VERIFY2_WITH_TIMEOUT(!runtimeFolderEntries().isEmpty() || program_.state() == QProcess::NotRunning, "the program listens", 10000);
    QVERIFY2(program_.state() == QProcess::Running, program_.readAllStandardError().constData());
}

void StartTest::endProgram(int signalNumber)
{
    // Never 0, which would signal the test's whole process group.
    QVERIFY(program_.processId() > 0);
    QCOMPARE(::kill(pid_t(program_.processId()), signalNumber), 0);
    // A program that ignored the signal would still run after 10 seconds and fail here; cleanup()
    // then kills it.
    QVERIFY(program_.waitForFinished(10000));
}

enum class PluginPlace {
    BesideTheProgram,
    NamedByAQtConfBesideIt,
    InQtPluginPath,
};
Q_DECLARE_METATYPE(PluginPlace)

void StartTest::noPluginFromTheProgramsFolder_data()
{
    // clang-format off
    QTest::addColumn<PluginPlace>("place");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("a theme plugin beside the program") << PluginPlace::BesideTheProgram << false;
    QTest::newRow("a plugin folder named by a qt.conf beside the program") << PluginPlace::NamedByAQtConfBesideIt << false;
    // This row also gives the two above their worth: it shows that the plugin loads and leaves its
    // mark when Qt looks in its folder.
    QTest::newRow("the user's own QT_PLUGIN_PATH still applies") << PluginPlace::InQtPluginPath << true;
    // clang-format on
}

void StartTest::noPluginFromTheProgramsFolder()
{
    QFETCH(PluginPlace, place);
    QFETCH(bool, loaded);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The mark lies in the row's own folder, so one left by an earlier row can't be taken for this
    // one's.
    environment.insert("MARKING_THEME_FILE", path("mark"));
    QString pluginFolder;
    switch (place) {
    case PluginPlace::BesideTheProgram:
        pluginFolder = path("program");
        break;
    case PluginPlace::NamedByAQtConfBesideIt: {
        // A whole plugin folder of its own, Qt's platforms included.
        pluginFolder = path("program/plugins");
        QVERIFY(QDir().mkpath(pluginFolder));
        // A Plugins entry in qt.conf takes the place of Qt's own plugin folder. Without the
        // platforms in it, a program that obeyed the file would fail for want of a platform plugin
        // and never get as far as the theme.
        const QString platforms = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
        QVERIFY(QFile::link(platforms, pluginFolder + "/platforms"));
        QFile qtConf(path("program/qt.conf"));
        QVERIFY(qtConf.open(QIODevice::WriteOnly));
        qtConf.write("[Paths]\nPlugins=" + QFile::encodeName(pluginFolder) + "\n");
        break;
    }
    case PluginPlace::InQtPluginPath:
        pluginFolder = path("user-plugins");
        environment.insert("QT_PLUGIN_PATH", pluginFolder);
        break;
    }
    QVERIFY(QDir().mkpath(pluginFolder + "/platformthemes"));
    QVERIFY(QFile::copy(MARKING_THEME, pluginFolder + "/platformthemes/libmarking_theme.so"));

    startProgram(environment);
    // A failed check inside startProgram() returns from that function only, so the caller has to
    // ask before it goes on.
    if (QTest::currentTestFailed())
        return;
    // The mark can be looked for at once, since startProgram() returns only after the plugins of
    // the start have had their turn.
    QCOMPARE(QFile::exists(path("mark")), loaded);
}

enum class LibraryPlace {
    BesideTheInstalledProgram,
    InTheFolderItStartsIn,
};
Q_DECLARE_METATYPE(LibraryPlace)

void StartTest::noLibraryFromTheProgramsOrTheCurrentFolder_data()
{
    // clang-format off
    QTest::addColumn<LibraryPlace>("place");

    QTest::newRow("a library beside the installed program") << LibraryPlace::BesideTheInstalledProgram;
    QTest::newRow("a library in the folder the program starts in") << LibraryPlace::InTheFolderItStartsIn;
    // clang-format on
}

void StartTest::noLibraryFromTheProgramsOrTheCurrentFolder()
{
    QFETCH(LibraryPlace, place);
    QString program;
    QString libraryFolder = path("current");
    // Made for both rows, because the program starts in it either way. In the first row it stays
    // empty and the library goes beside the installed program.
    QVERIFY(QDir().mkpath(libraryFolder));
    if (place == LibraryPlace::BesideTheInstalledProgram) {
        program = installedProgram();
        QVERIFY2(!program.isEmpty(), "an install holds the program");
        libraryFolder = QFileInfo(program).path();
    }
    // One the program needs, which would take the place of Qt's own if loaded.
    QVERIFY(QFile::copy(MARKING_THEME, libraryFolder + "/libQt6Network.so.6"));
    program_.setWorkingDirectory(path("current"));

    // Coming up is the whole test: the planted file is no Qt Network, so a program that loaded it
    // would lack the functions it needs. An empty program name means the copy made in init().
    startProgram(QProcessEnvironment::systemEnvironment(), program);
}

void StartTest::aSignalEndsTheProgramAsTheCloseBoxDoes_data()
{
    // clang-format off
    QTest::addColumn<int>("signalNumber");

    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
    // clang-format on
}

void StartTest::aSignalEndsTheProgramAsTheCloseBoxDoes()
{
    QFETCH(int, signalNumber);
    startProgram(QProcessEnvironment::systemEnvironment());
    if (QTest::currentTestFailed())
        return;
    endProgram(signalNumber);
    if (QTest::currentTestFailed())
        return;
    // The socket goes; the window lock's empty file stays, so that every
    // start locks the same file.
    const QStringList left = runtimeFolderEntries();
    // The single entry must be the lock's file, so a socket left behind fails here by making it
    // two.
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().endsWith(".lock") && QFileInfo(path("runtime") + '/' + left.first()).size() == 0, qPrintable(left.first()));
    // A program that the signal itself killed would be reported as CrashExit. NormalExit with code
    // 0 means that it caught the signal and left by its usual way out.
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

void StartTest::withoutADisplayTheStartSaysSoAndEnds_data()
{
    // clang-format off
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("x11Display");
    QTest::addColumn<QString>("waylandDisplay");

    QTest::newRow("no platform and no display named") << QString() << QString() << QString();
    QTest::newRow("an X display that is not there") << QString() << ":65000" << QString();
    QTest::newRow("X11 asked for, with no display named") << "xcb" << QString() << QString();
    QTest::newRow("a Wayland display that is not there") << "wayland" << QString() << "pares-test-no-such-display";
    // clang-format on
}

// Not Qt's fatal message, an abort and a core dump.
void StartTest::withoutADisplayTheStartSaysSoAndEnds()
{
    QFETCH(QString, platform);
    QFETCH(QString, x11Display);
    QFETCH(QString, waylandDisplay);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt picks its platform from these, the session type included, so values from the desktop that
    // runs the test would decide the outcome.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        environment.remove(name);
    for (const auto &[name, value] : {std::pair{"QT_QPA_PLATFORM", platform}, {"DISPLAY", x11Display}, {"WAYLAND_DISPLAY", waylandDisplay}}) {
        // An empty column leaves the variable unset instead of setting it to nothing.
        if (!value.isEmpty())
            environment.insert(name, value);
    }
    environment.insert("XDG_RUNTIME_DIR", path("runtime"));
    program_.setProcessEnvironment(environment);
    // Not by startProgram(), which would take the early end expected here for a failure.
    program_.start(path("program/pares"), {});
    QVERIFY(program_.waitForFinished(10000));
    const QByteArray said = program_.readAllStandardError();
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 1);
    // Exactly one line, with the program's name in front: a second message, from Qt for example,
    // would raise the count of line ends to 2 and fail.
    QVERIFY2(said.startsWith("pares: ") && said.endsWith('\n') && said.count('\n') == 1, said.constData());
    QVERIFY2(said.contains("display"), said.constData());
}

// The test makes no GUI application of its own, so it runs without a display too; only the program
// it starts needs a platform.
QTEST_GUILESS_MAIN(StartTest)
#include "tst_start.moc"
