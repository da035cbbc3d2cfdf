// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// What a word box takes of an insertion, a typed character or a paste, that
// replaces its selection while `charactersKept` others stay: the part that
// fits in the room left for a word, cut there; nothing when that part is no
// word's text (fitsAWord), and the box then keeps its text. Qt's line edit
// takes an insertion so, under its length limit and its validator, and the
// two front ends refuse alike.
std::optional<std::u16string_view> wordInsertion(std::u16string_view inserted, std::size_t charactersKept);
