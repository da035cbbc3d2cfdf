// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "OpenFile.h"
#include "datafile/ProgramFolder.h"

struct ProgramFolder::Hold
{
    // Opened only to look names up in, which needs no read permission on it.
    FileDescriptor folder;
};
