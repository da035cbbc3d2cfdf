// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <limits>

// The type of LastRow, the index of the pair list's last row: its width bounds
// the list.
using LastRowIndex = std::int16_t;

// The most rows the pair list can hold, one for every index LastRow can take;
// the load buffer has as many, so that everything the program saves loads back.
inline constexpr int kMostRows = std::numeric_limits<LastRowIndex>::max() + 1;
