// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "model/RelationTypes.h"
#include "operations/PairListWindow.h"

#include <cstddef>

namespace {

// One click moves one type along the table, round from its end to its start;
// any other caption stays as it is.
void stepCaption(Label &label, std::ptrdiff_t step)
{
    const RelationTypeEntry *entry = findRelationType(label.caption());
    if (!entry)
        return;
    const auto count = static_cast<std::ptrdiff_t>(kRelationTypes.size());
    const std::ptrdiff_t next = ((entry - kRelationTypes.data()) + step + count) % count;
    label.setCaption(kRelationTypes.at(static_cast<std::size_t>(next)).letter);
}

} // namespace

void NextRelationType(PairListWindow &window)
{
    stepCaption(window.Label4, 1);
}

void PreviousRelationType(PairListWindow &window)
{
    stepCaption(window.Label4, -1);
}
