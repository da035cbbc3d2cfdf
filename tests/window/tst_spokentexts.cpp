// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/SpokenTexts.h"

#include <doctest/doctest.h>

#include <string>

// The texts a screen reader is told, the same for both front ends.

namespace doctest {

// Lets a failed CHECK print the texts. It has to stand before the first CHECK that compares them,
// or the general template would be used.
template<>
struct StringMaker<std::u16string>
{
    // The texts are Spanish: Latin-1 is enough to show them, as UTF-8.
    static String convert(const std::u16string &text)
    {
        std::string shown;
        for (const char16_t unit : text) {
            if (unit < 0x80) {
                shown += static_cast<char>(unit);
            } else {
                // Two bytes reach up to U+07FF, which covers Latin-1. For ñ, 0xF1, the upper bits
                // give 0xC3 and the lower six 0xB1.
                shown += static_cast<char>(0xC0 | (unit >> 6));
                shown += static_cast<char>(0x80 | (unit & 0x3F));
            }
        }
        // doctest's String copies the characters, so the local string may go.
        return shown.c_str();
    }
};

} // namespace doctest

TEST_CASE("a pair is said with its words and the meaning of its type")
{
    // Only the small letters r, c and s have a meaning to say; another type is said as it stands,
    // and an empty one drops its comma too. An empty word is said as "vacía", so that the listener
    // does not take the second word for the first.
    const struct
    {
        const char *name;
        std::u16string_view word1, word2, type;
        std::u16string_view spoken;
    } rows[] = {
        {"related", u"mar", u"ola", u"r", u"mar, ola, relacionado"},
        {"opposites", u"alto", u"bajo", u"c", u"alto, bajo, lo contrario"},
        {"synonyms", u"casa", u"hogar", u"s", u"casa, hogar, sinónimo"},
        {"a type that is none of the three", u"casa", u"hogar", u"x", u"casa, hogar, x"},
        {"a capital is no type", u"casa", u"hogar", u"S", u"casa, hogar, S"},
        {"no type", u"casa", u"hogar", u"", u"casa, hogar"},
        {"an empty word 1", u"", u"hogar", u"s", u"vacía, hogar, sinónimo"},
        {"an empty word 2", u"casa", u"", u"r", u"casa, vacía, relacionado"},
    };
    for (const auto &row : rows) {
        // doctest tells subcases on one line apart by their name, so each row needs a name of its
        // own or it would not be run.
        SUBCASE(row.name)
        {
            CHECK(spokenPair(row.word1, row.word2, row.type) == row.spoken);
        }
    }
}

TEST_CASE("a button says what its work changed")
{
    // The fields in order: the number of pairs, the selected pair, the last pair, a flag that
    // tells a full list from a missing word when nothing was added, and whether changes are
    // unsaved.
    const ShownState three{3, u"alto, bajo", u"mar, ola", true, false};
    // Differs from the state above in the last flag alone. Saving an unchanged list alters nothing
    // else, so this flag is all that separates "Lista salvada" from "No se pudo salvar la lista".
    const ShownState threeSaved{3, u"alto, bajo", u"mar, ola", true, false, true};
    // An empty list has neither a selected nor a last pair, so both texts are empty.
    const ShownState none{0, u"", u"", true, false};
    // An added pair is read from the last pair of the state after, a deleted one from the selected
    // pair of the state before, since afterwards the selection is on another row. An unchanged
    // count means that nothing was added or deleted. The word "%2" must come out as typed, so
    // filling in one part of the sentence may not touch what another part put there. Only a count
    // of 1 takes "par"; 0 takes "pares".
    const struct
    {
        const char *name;
        ButtonWork work;
        ShownState before, after;
        std::u16string_view spoken;
    } rows[] = {
        {"Añadir adds a pair", ButtonWork::AddPair, three, {4, u"alto, bajo", u"sol, luna", false, true}, u"Añadido el par sol, luna. 4 pares."},
        {"Añadir adds a pair whose word holds %2", ButtonWork::AddPair, three, {4, u"alto, bajo", u"%2, %1", false, true}, u"Añadido el par %2, %1. 4 pares."},
        {"Añadir adds the first pair", ButtonWork::AddPair, none, {1, u"", u"sol, luna", false, true}, u"Añadido el par sol, luna. 1 par."},
        {"Añadir without a word", ButtonWork::AddPair, {3, u"alto, bajo", u"mar, ola", false, false}, {3, u"alto, bajo", u"mar, ola", false, false}, u"No se añadió ningún par, falta una palabra."},
        {"Añadir to a full list", ButtonWork::AddPair, three, three, u"No se añadió ningún par, la lista está llena."},
        {"Eliminar deletes the selected pair", ButtonWork::DeleteSelectedPair, three, {2, u"casa, hogar", u"mar, ola", true, true}, u"Eliminado el par alto, bajo. 2 pares."},
        {"Eliminar deletes the only pair", ButtonWork::DeleteSelectedPair, {1, u"sol, luna", u"sol, luna", false, false}, {0, u"", u"", false, true}, u"Eliminado el par sol, luna. 0 pares."},
        {"Eliminar with nothing selected", ButtonWork::DeleteSelectedPair, {3, u"", u"mar, ola", false, false}, {3, u"", u"mar, ola", false, false}, u"No se eliminó ningún par, no hay ninguno seleccionado."},
        {"Salvar datos saves", ButtonWork::SavePairList, {3, u"alto, bajo", u"mar, ola", false, true}, threeSaved, u"Lista salvada, 3 pares."},
        {"Salvar datos saves an unchanged list", ButtonWork::SavePairList, three, threeSaved, u"Lista salvada, 3 pares."},
        {"Salvar datos refused on an unchanged list", ButtonWork::SavePairList, three, three, u"No se pudo salvar la lista."},
        {"Salvar datos refused keeps the asterisk", ButtonWork::SavePairList, {4, u"alto, bajo", u"sol, luna", false, true}, {4, u"alto, bajo", u"sol, luna", false, true}, u"No se pudo salvar la lista, quedan cambios sin salvar."},
        {"Iniciar datos reloads", ButtonWork::ReloadPairList, {4, u"alto, bajo", u"sol, luna", false, true}, three, u"Lista recargada, 3 pares."},
        {"Iniciar datos reloads an empty file", ButtonWork::ReloadPairList, three, none, u"Lista recargada, 0 pares."},
        {"Iniciar datos leaves unsaved changes", ButtonWork::ReloadPairList, three, {2, u"alto, bajo", u"casa, hogar", true, true}, u"Lista recargada, 2 pares, con cambios sin salvar."},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            // The sentence depends on the work and the two states alone, so no window or file is
            // needed to check it.
            CHECK(spokenResult(row.work, row.before, row.after) == row.spoken);
        }
    }
}
