// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/Failures.h"

Q_LOGGING_CATEGORY(unexpectedFailures, "pares")
