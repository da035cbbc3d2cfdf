#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;
class QWidget;

// One window per list. The first start in a folder listens under the folder's
// name; a later start asks it to show its window instead of opening a rival
// copy of the same list. Only a peer of this same user is asked or answered.
class RunningInstance : public QObject
{
    Q_OBJECT

public:
    // Asks whoever listens under serverName to show its window; if no instance
    // of this user answers, this one listens there for the starts after it.
    // An empty serverName asks no one and listens nowhere.
    explicit RunningInstance(const QString &serverName, QObject *parent = nullptr);

    // Another instance holds the list and has shown its window.
    bool otherShown() const;

signals:
    // activationToken: what the later start was given to bring a window to the
    // front with (a checked XDG activation token or X11 startup id), or empty.
    void showRequested(const QByteArray &activationToken);

private:
    void listenInPlaceOfStaleName(const QString &serverName);
    void answerStarts();
    qsizetype startsBeingAnswered() const;
    void answerRequest(QLocalSocket &socket);

    QLocalServer server_;
    bool otherShown_ = false;
};

// Brings window to the front, un-minimised, whenever a later start asks, with
// the keyboard focus where the desktop lets a window take it.
void showOnRequest(RunningInstance &instance, QWidget &window);
