// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "model/RelationTypes.h"

#include <algorithm>

const RelationTypeEntry *findRelationType(std::u16string_view letter)
{
    const auto found = std::find_if(kRelationTypes.begin(), kRelationTypes.end(),
                                    [letter](const RelationTypeEntry &entry) { return letter == entry.letter; });
    // The pointer leads into the constant table itself, so it stays valid, and stepCaption
    // subtracts the table's start to get the entry's position.
    return found == kRelationTypes.end() ? nullptr : &*found;
}
