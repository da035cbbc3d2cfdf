// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// What a word box takes, typed or pasted: at most 20 characters, and nothing
// the data file could not give back unchanged (a double quote, a line break,
// a character its code page cannot hold).
inline constexpr int kMostCharactersOfAWord = 20;

bool fitsAWord(std::u16string_view text);
