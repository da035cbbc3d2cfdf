// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

class ListBox;

// As much of a row's text as a list box shows (kMostCharactersShown), without
// a copy, valid until the list changes; nothing for a row the list lacks, as
// while rows go.
std::u16string_view shownText(const ListBox &list, int row);
