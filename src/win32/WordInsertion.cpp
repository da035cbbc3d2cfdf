// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/WordInsertion.h"

#include "window/WordRule.h"

#include <algorithm>

// Cuts the insertion to the room left, then judges only that part.
std::optional<std::u16string_view> wordInsertion(std::u16string_view inserted, std::size_t charactersKept)
{
    constexpr auto kMost = static_cast<std::size_t>(kMostCharactersOfAWord);
    // The clamp keeps the unsigned subtraction from wrapping; too many kept characters leave no
    // room.
    const std::size_t room = kMost - std::min(charactersKept, kMost);
    const std::u16string_view taken = inserted.substr(0, room);
    if (!fitsAWord(taken))
        return std::nullopt;
    // A view into the caller's text, valid only as long as that is.
    return taken;
}
