// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/WindowLock.h"

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;
class QWidget;

// One window per list. The start that holds the list's window lock opens the
// window and listens under the folder's name; a later start asks it to show
// its window instead of opening a rival copy of the same list, and waits for
// its answer as long as it holds the lock. Only a peer of this same user is
// asked or answered.
class RunningInstance : public QObject
{
    Q_OBJECT

public:
    // Asks the window that holds lock to show itself; once this start holds
    // the lock, it listens under serverName for the starts after it. An
    // empty serverName asks no one and listens nowhere; without a usable
    // lock, a window that does not answer within a second counts as none.
    RunningInstance(const QString &serverName, WindowLock lock, QObject *parent = nullptr);
    // With the lock of serverName taken here.
    explicit RunningInstance(const QString &serverName, QObject *parent = nullptr);

    // Another instance holds the list and has shown its window.
    bool otherShown() const;

signals:
    // activationToken: what the later start was given to bring a window to the
    // front with (a checked XDG activation token or X11 startup id), or empty.
    void showRequested(const QByteArray &activationToken);

private:
    bool waitForTheOpenWindow(const QString &serverName);
    void askOnceWithoutTheLock(const QString &serverName);
    void listenInPlaceOfStaleName(const QString &serverName);
    void answerStarts();
    qsizetype startsBeingAnswered() const;
    void answerRequest(QLocalSocket &socket);

    // Let go only after the server, which removes its socket as it closes,
    // so that it never removes the socket of the window after it.
    WindowLock lock_;
    QLocalServer server_;
    bool otherShown_ = false;
};

// Brings window to the front, un-minimised, whenever a later start asks, with
// the keyboard focus where the desktop lets a window take it.
void showOnRequest(RunningInstance &instance, QWidget &window);
