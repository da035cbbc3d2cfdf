// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <string_view>

// One relation type: the letter that Label4 shows and the lists and the data
// file hold, what it means, and its caption in the legend.
struct RelationTypeEntry
{
    std::u16string_view letter;
    const char *meaning;       // UTF-8
    const char *legendCaption; // UTF-8, with the blanks the legend centres
};

// In the order that ">" steps through them, and the legend shows them.
inline constexpr std::array kRelationTypes{
    RelationTypeEntry{u"r", "relacionado", "r-relacionado"},
    RelationTypeEntry{u"c", "lo contrario", "c-lo contrario "},
    RelationTypeEntry{u"s", "sinónimo", "s-sinónimo     "},
};

// The entry whose letter is exactly the text; nullptr for any other text.
const RelationTypeEntry *findRelationType(std::u16string_view letter);
