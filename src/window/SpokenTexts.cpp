// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/SpokenTexts.h"

#include "model/ListBox.h"
#include "model/RelationTypes.h"
#include "operations/PairListWindow.h"
#include "window/ShownText.h"
#include "window/TypeLabelName.h"

namespace {

std::u16string spokenWord(std::u16string_view word)
{
    // Without a word here, the listener would hear only one word of the pair and not know which:
    // "casa" and an empty word give "casa, vacía".
    return word.empty() ? u"vacía" : std::u16string(word);
}

std::u16string meaningOf(std::u16string_view type)
{
    const RelationTypeEntry *entry = findRelationType(type);
    // A null entry means the type is not in the table; an empty type that is not there stays
    // empty, and spokenPair then leaves it out.
    return entry ? fromTableText(entry->meaning) : std::u16string(type);
}

std::u16string number(int value)
{
    const std::string digits = std::to_string(value);
    // The digits and the minus sign are ASCII, so each char widens to one UTF-16 unit unchanged.
    return {digits.begin(), digits.end()};
}

std::u16string wordsAt(const PairListWindow &window, int row)
{
    // A negative row must give an empty text here: shownText would answer it with two empty words,
    // and spokenWords would make "vacía, vacía" of them.
    return row < 0 ? std::u16string() : spokenWords(shownText(window.List1, row), shownText(window.List2, row));
}

} // namespace

std::u16string spokenWords(std::u16string_view word1, std::u16string_view word2)
{
    return spokenWord(word1) + u", " + spokenWord(word2);
}

std::u16string spokenPair(std::u16string_view word1, std::u16string_view word2, std::u16string_view type)
{
    const std::u16string meaning = meaningOf(type);
    // The comma belongs to the meaning, so that a pair without one does not end in ", ".
    return spokenWords(word1, word2) + (meaning.empty() ? u"" : u", " + meaning);
}

std::u16string spokenCount(int rows)
{
    return rows == 1 ? u"1 par" : number(rows) + u" pares";
}

std::u16string spokenRow(const PairListWindow &window, int row)
{
    // Each list checks the row against its own count, so a row that only some of them hold still
    // gives a text.
    return spokenPair(shownText(window.List1, row), shownText(window.List2, row), shownText(window.List3, row));
}

ShownState shownState(const PairListWindow &window, bool unsavedChanges)
{
    const int rows = window.List1.count();
    // In an empty list rows - 1 is -1, which wordsAt turns into an empty text. markedSaved keeps
    // its default, false; the caller sets it after the work.
    return {rows, wordsAt(window, window.List1.selectedIndex()), wordsAt(window, rows - 1),
            !window.Text1.text().empty() && !window.Text2.text().empty(), unsavedChanges};
}

std::u16string spokenResult(ButtonWork work, const ShownState &before, const ShownState &after)
{
    // Commas and full stops, not colons, which a screen reader may say aloud.
    switch (work) {
    case ButtonWork::AddPair:
        // The work itself returns no result, so a grown list is the sign of success: from 2 rows
        // to 3 it says "Añadido el par alto, bajo. 3 pares." The new pair is taken to be the last
        // row.
        if (after.rows > before.rows)
            return u"Añadido el par " + after.lastWords + u". " + spokenCount(after.rows) + u".";
        // Asked of the state before the work, which is what the work had to go on.
        return before.bothWordsTyped ? u"No se añadió ningún par, la lista está llena."
                                     : u"No se añadió ningún par, falta una palabra.";
    case ButtonWork::DeleteSelectedPair:
        // The deleted row is gone from the later state, so its words come from the earlier one.
        if (after.rows < before.rows)
            return u"Eliminado el par " + before.selectedWords + u". " + spokenCount(after.rows) + u".";
        return u"No se eliminó ningún par, no hay ninguno seleccionado.";
    case ButtonWork::SavePairList:
        if (after.markedSaved)
            return u"Lista salvada, " + spokenCount(after.rows) + u".";
        return after.unsavedChanges ? u"No se pudo salvar la lista, quedan cambios sin salvar." : u"No se pudo salvar la lista.";
    case ButtonWork::ReloadPairList:
        return u"Lista recargada, " + spokenCount(after.rows) + (after.unsavedChanges ? u", con cambios sin salvar" : u"") + u".";
    }
    // Reached only with a value outside the enumeration; with no default above, a compiler can
    // warn of an enumerator left out.
    return {};
}
