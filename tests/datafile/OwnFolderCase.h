// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

// The case that finds the program's folder from its executable, which a
// Windows case also runs in a copy of its program elsewhere.
inline constexpr char kOwnFolderCase[] = "the program's folder is its executable's and not the current one";
