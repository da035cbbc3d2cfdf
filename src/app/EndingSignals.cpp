// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "app/EndingSignals.h"

#include "ui/Failures.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler is a plain function with no object to reach, so the pipe's write end is kept here,
// set before any handler is installed.
int signalPipe = -1;
volatile std::sig_atomic_t signalArrived = 0;

extern "C" void onEndingSignal(int number)
{
    if (signalArrived) {
        // The signal is blocked while its handler runs, so the raised one stays pending and takes
        // the default action once this returns.
        struct sigaction defaultAction = {};
        defaultAction.sa_handler = SIG_DFL;
        ::sigaction(number, &defaultAction, nullptr);
        ::raise(number);
        return;
    }
    signalArrived = 1;
    // The write may change errno under the code that was interrupted.
    const int savedErrno = errno;
    const char byte = 1;
    (void)!::write(signalPipe, &byte, 1);
    errno = savedErrno;
}

} // namespace

EndingSignals::EndingSignals(QObject *parent)
    : QObject(parent)
{
    // Non-blocking at both ends: the handler never waits on a full pipe, and the loop in readPipe
    // stops once the pipe is empty.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(unexpectedFailures, "no pipe for signals (%s); a signal ends the program at once", std::strerror(errno));
        return;
    }
    signalPipe = pipe_[1];
    signalArrived = 0;
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndingSignals::readPipe);

    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // Each of the three holds back the others, so the test and setting of signalArrived are not
    // interrupted by another.
    for (const int number : kEndingSignals)
        sigaddset(&action.sa_mask, number);
    for (const int number : kEndingSignals) {
        struct sigaction before = {};
        if (::sigaction(number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(number, &action, nullptr) == 0)
            replaced_.emplace_back(number, before);
    }
}

EndingSignals::~EndingSignals()
{
    // Handlers go back first, while the pipe they write to is still open.
    for (const auto &[number, before] : replaced_)
        ::sigaction(number, &before, nullptr);
    delete notifier_;
    for (const int end : pipe_) {
        if (end >= 0)
            ::close(end);
    }
    signalPipe = -1;
}

void EndingSignals::readPipe()
{
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    emit received();
}
