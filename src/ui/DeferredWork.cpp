// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/DeferredWork.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

// Keeps one piece of work waiting until a queued call, an input event or the start of assistive
// technology runs it, whichever comes first; the event filter and the activation observer are in
// place exactly while pending_ is true.
DeferredWork::DeferredWork(std::function<void()> work)
    : work_(std::move(work))
{
}

DeferredWork::~DeferredWork()
{
    cancel();
}

void DeferredWork::defer()
{
    if (QAccessible::isActive()) {
        work_();
        return;
    }
    if (pending_)
        return;
    pending_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    QAccessible::installActivationObserver(this);
}

void DeferredWork::runAtNextTurn()
{
    if (pending_)
        QMetaObject::invokeMethod(this, &DeferredWork::runNow, Qt::QueuedConnection);
}

void DeferredWork::runNow()
{
    if (!pending_)
        return;
    // Cancelling comes first, so work that calls defer() again, or lets input events through,
    // finds nothing pending and is not run twice.
    cancel();
    work_();
}

void DeferredWork::cancel()
{
    if (!pending_)
        return;
    pending_ = false;
    // The application object may already be gone when a destructor arrives here.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    QAccessible::removeActivationObserver(this);
}

bool DeferredWork::eventFilter(QObject *watched, QEvent *event)
{
    if (event->isInputEvent())
        runNow();
    return QObject::eventFilter(watched, event);
}

void DeferredWork::accessibilityActiveChanged(bool active)
{
    if (active)
        runNow();
}
