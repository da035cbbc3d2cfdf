// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

inline constexpr char kDataFileName[] = "Datos.txt";

// "Datos.txt" in the directory that holds the program's executable.
std::filesystem::path DataFilePath(const std::filesystem::path &executableDirectory);
