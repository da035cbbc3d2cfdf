// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

// Makes an edit control a word box: it takes at most a word's characters, and
// only what fits a word, typed or pasted; what it refuses leaves its text as
// it was. No input method reaches it, as none would bring a character that
// fits.
void makeWordBox(HWND edit);
