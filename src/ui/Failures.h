// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

// Failures that no step expects: reported, and the program goes on. Shown on
// standard error as "pares: ..."; QT_LOGGING_RULES can silence them.
Q_DECLARE_LOGGING_CATEGORY(unexpectedFailures)
