// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "operations/Operations.h"

#include "model/ListBox.h"
#include "model/PairListSize.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"

#include <string>

void AddPair(PairListWindow &window)
{
    // Both words are needed; a full list keeps them, so nothing typed is lost.
    const std::u16string word1 = window.Text1.text();
    const std::u16string word2 = window.Text2.text();
    if (word1.empty() || word2.empty() || window.values.lastRow + 1 >= kMostRows)
        return;
    // The new row goes to the end of the three lists, with the chosen type.
    // Room in all three first, so that running out of memory cannot leave
    // them unequal.
    const std::u16string type = window.Label4.caption();
    window.List1.reserveFor(word1);
    window.List2.reserveFor(word2);
    window.List3.reserveFor(type);
    window.List1.append(word1);
    window.List2.append(word2);
    window.List3.append(type);
    // Empty the text boxes for the next pair.
    window.Text1.setText(u"");
    window.Text2.setText(u"");
    ++window.values.lastRow;
    window.Form1.setUnsavedChanges(true);
}
