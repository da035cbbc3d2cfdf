// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/EndingSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// What the signals that end a program do to this one while EndingSignals holds them.
class EndingSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachSignalAsksTheWindowToClose_data();
    void eachSignalAsksTheWindowToClose();
    void aSignalIgnoredAtTheStartStaysIgnored();
    void aSecondSignalEndsTheProgramAtOnce();
};

void EndingSignalsTest::eachSignalAsksTheWindowToClose_data()
{
    // clang-format off
    QTest::addColumn<int>("signalNumber");

    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
    // clang-format on
}

void EndingSignalsTest::eachSignalAsksTheWindowToClose()
{
    QFETCH(int, signalNumber);
    const EndingSignals endingSignals;
    QSignalSpy received(&endingSignals, &EndingSignals::received);
    QCOMPARE(::raise(signalNumber), 0);
    QVERIFY(received.wait(5000));
    QCOMPARE(received.count(), 1);
}

void EndingSignalsTest::aSignalIgnoredAtTheStartStaysIgnored()
{
    // As nohup leaves SIGHUP.
    const auto before = std::signal(SIGHUP, SIG_IGN);
    {
        const EndingSignals endingSignals;
        QSignalSpy received(&endingSignals, &EndingSignals::received);
        QCOMPARE(::raise(SIGHUP), 0);
        QVERIFY(!received.wait(200));
    }
    QVERIFY2(std::signal(SIGHUP, before) == SIG_IGN, "SIGHUP is still ignored");
}

void EndingSignalsTest::aSecondSignalEndsTheProgramAtOnce()
{
    const EndingSignals endingSignals;
    int firstSurvived[2];
    QVERIFY(::pipe(firstSurvived) == 0);
    // A process of its own, which the second signal ends; it runs no events, as
    // a program stuck in a long step would not.
    const pid_t child = ::fork();
    if (child == 0) {
        ::raise(SIGTERM);
        (void)!::write(firstSurvived[1], "1", 1);
        ::raise(SIGTERM);
        ::_exit(0);
    }
    ::close(firstSurvived[1]);
    char byte = 0;
    QCOMPARE(::read(firstSurvived[0], &byte, 1), ssize_t(1));
    ::close(firstSurvived[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM, "the second SIGTERM ended it");
}

QTEST_GUILESS_MAIN(EndingSignalsTest)
#include "tst_endingsignals.moc"
