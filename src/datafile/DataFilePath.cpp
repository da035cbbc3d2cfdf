// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFilePath.h"

std::filesystem::path DataFilePath(const std::filesystem::path &executableDirectory)
{
    return executableDirectory / kDataFileName;
}
