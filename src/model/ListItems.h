// SPDX-FileCopyrightText: 2027 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A column of texts in one buffer, with where each ends: what a list box holds,
// made ready apart from it, on another thread even, for the list box to take
// over without a copy.
struct ListItems
{
    std::u16string characters;
    // Where each text ends in characters, in order.
    std::vector<std::size_t> ends;
};
