// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

// Whether the file is held open, as a load must not leave it: on POSIX by a
// descriptor of this process, on Windows by any handle, which only the test
// holds on its own folder.
bool isOpenHere(const std::filesystem::path &file);
