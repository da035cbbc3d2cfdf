// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <memory>

// The application, on the display Qt finds. Where Qt finds none it can reach,
// its own end is a fatal message, an abort and a core dump; the start says so
// in one line of its own on standard error instead, and ends with status 1.
// argc must outlive the application, as Qt asks.
std::unique_ptr<QApplication> applicationOnADisplay(int &argc, char **argv);
