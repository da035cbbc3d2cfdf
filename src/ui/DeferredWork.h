// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QObject>

#include <functional>

// Work that a frame about to be painted does not show, and that may wait for
// the next turn of the event loop after it, but never long enough for anyone
// to notice that it is not done: pending, it runs before any user input is
// delivered anywhere in the program, and when assistive technology starts;
// with assistive technology running, it does not wait at all.
class DeferredWork : public QObject, private QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    explicit DeferredWork(std::function<void()> work);
    ~DeferredWork() override;
    DeferredWork(const DeferredWork &) = delete;
    DeferredWork &operator=(const DeferredWork &) = delete;

    void defer();
    // Once painted: runs it at the next turn of the event loop, if still pending.
    void runAtNextTurn();
    // Runs it now if it is pending.
    void runNow();
    // Drops it, when what it would do has been done otherwise.
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;

    std::function<void()> work_;
    bool pending_ = false;
};
