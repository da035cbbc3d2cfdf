// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

// The pictures embedded in pares.exe, shared by pares.rc and the code. The
// icon has the lowest number, so that it is also the icon of the file.
#define PARES_ICON 1
#define PARES_BACKGROUND 101
#define PARES_BANNER 102
