// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

struct PairListWindow;

// What a screen reader is told, in Spanish and briefly: what a sighted user
// reads off the window. Both front ends say these texts.

// "casa, hogar": a row's two words, an empty one said as "vacía".
std::u16string spokenWords(std::u16string_view word1, std::u16string_view word2);
// "casa, hogar, sinónimo": the words and the type's meaning. A type that is
// none of the three is said as it stands.
std::u16string spokenPair(std::u16string_view word1, std::u16string_view word2, std::u16string_view type);
// "1 par", "3 pares"
std::u16string spokenCount(int rows);
// The whole pair of a row as far as the lists show it; a row the lists lack
// has empty words.
std::u16string spokenRow(const PairListWindow &window, int row);

// What the window shows that a button's work changes.
struct ShownState
{
    int rows = 0;
    std::u16string selectedWords; // "alto, bajo"; empty when no row is selected
    std::u16string lastWords;     // of the last row; empty when there is none
    bool bothWordsTyped = false;
    bool unsavedChanges = false; // the title's asterisk
    // The work found the list saved, as only a save that replaced the file
    // does: the title can show no asterisk before or after a refused save.
    bool markedSaved = false;
};

// What the window shows now that a button's work may change, its title's
// asterisk included.
ShownState shownState(const PairListWindow &window, bool unsavedChanges);

enum class ButtonWork {
    AddPair,
    DeleteSelectedPair,
    SavePairList,
    ReloadPairList
};

// What changed from before to after the work, as a sighted user sees it.
std::u16string spokenResult(ButtonWork work, const ShownState &before, const ShownState &after);
