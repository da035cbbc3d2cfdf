// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/ListView.h"

#include <QCoreApplication>
#include <QFocusEvent>

// The keyboard focus in the list, as the window's first list gets it when the
// window is activated: the keys then move on from the selected row. It is no
// user input, so nothing waiting for input runs.
inline void giveFocus(ListView &list)
{
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&list, &focusIn);
}
