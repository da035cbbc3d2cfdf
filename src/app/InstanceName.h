// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "datafile/ProgramFolder.h"

#include <QString>

// The name in the instance folder under which the instance holding a folder's
// list listens: one per folder, whatever link it was reached through and
// whatever name it has now.
QString instanceName(const ProgramFolder &folder);
