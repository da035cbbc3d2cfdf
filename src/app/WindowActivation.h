// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QWidget;

// A desktop lets a window take the front and the keyboard focus when the user
// has just asked for it: the launcher hands the start a token that proves it
// (an XDG activation token on Wayland, a startup notification id on X11).

constexpr qsizetype kLongestActivationToken = 255;

// What may pass as a token between two starts: 1 to 255 printable ASCII
// characters, no blank among them.
bool isActivationToken(QByteArrayView token);

// Qt's X11 connection takes DESKTOP_STARTUP_ID out of the environment as it
// opens, and ends the launcher's feedback with it when the start maps a window:
// so the id is read, and left in place, before the application exists.
void keepStartupIdOfThisStart();

// The token this start was given, if it is one; empty otherwise.
QByteArray activationTokenOfThisStart();

// Brings window to the front, un-minimised, using the token a later start was
// given (empty when it was given none or one that did not pass).
void bringToFront(QWidget &window, const QByteArray &activationToken);
