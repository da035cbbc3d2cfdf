// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <csignal>
#include <utility>
#include <vector>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT end the program as its close box does: the handler
// only writes to a pipe, and the event loop, reading it, raises received. A
// signal ignored when the program started (nohup, a background job) stays
// ignored. A second one ends the program at once, as the signal's own default
// would, so that a program that no longer reads its events can still be ended.
// One at a time: it holds the process's handlers until it is destroyed.
class EndingSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndingSignals(QObject *parent = nullptr);
    ~EndingSignals() override;

signals:
    void received();

private:
    void readPipe();

    int pipe_[2] = {-1, -1};
    QSocketNotifier *notifier_ = nullptr;
    std::vector<std::pair<int, struct sigaction>> replaced_;
};
