/*
 * Builds the Spanish sentences that tell a button's result, by comparing the window's state before
 * and after the work. Words, pairs and counts have small builders of their own, which the result
 * sentences draw on for their counts. Nothing is kept between calls, so the caller has to take the
 * first state before the work starts.
 */
#include "ui/SpokenTexts.h"

#include "model/RelationTypes.h"
#include "ui/QtText.h"

namespace {

QString spokenWord(const QString &word)
{
    return word.isEmpty() ? QStringLiteral("vacía") : word;
}

} // namespace

QString spokenWords(const QString &word1, const QString &word2)
{
    return spokenWord(word1) + QStringLiteral(", ") + spokenWord(word2);
}

QString spokenPair(const QString &word1, const QString &word2, const QString &type)
{
    // A type not found is said as it stands, and an empty meaning adds no trailing comma.
    const RelationTypeEntry *entry = findRelationType(viewOf(type));
    const QString meaning = entry ? QString::fromUtf8(entry->meaning) : type;
    return spokenWords(word1, word2) + (meaning.isEmpty() ? QString() : QStringLiteral(", ") + meaning);
}

QString spokenCount(int rows)
{
    // Only 1 takes the singular; 0 gives "0 pares".
    return rows == 1 ? QStringLiteral("1 par") : QStringLiteral("%1 pares").arg(rows);
}

QString spokenResult(ButtonWork work, const ShownState &before, const ShownState &after)
{
    // Commas and full stops, not colons, which a screen reader may say aloud.
    switch (work) {
    case ButtonWork::AddPair:
        // From 2 rows to 3 with last words "casa, hogar" this gives "Añadido el par casa, hogar. 3
        // pares." Both texts go in by one arg call, so a "%2" inside a word is not replaced.
        if (after.rows > before.rows)
            return QStringLiteral("Añadido el par %1. %2.").arg(after.lastWords, spokenCount(after.rows));
        return before.bothWordsTyped ? QStringLiteral("No se añadió ningún par, la lista está llena.")
                                     : QStringLiteral("No se añadió ningún par, falta una palabra.");
    case ButtonWork::DeleteSelectedPair:
        // The deleted pair's words come from the earlier state, as its row is no longer there
        // afterwards.
        if (after.rows < before.rows)
            return QStringLiteral("Eliminado el par %1. %2.").arg(before.selectedWords, spokenCount(after.rows));
        return QStringLiteral("No se eliminó ningún par, no hay ninguno seleccionado.");
    case ButtonWork::SavePairList:
        if (after.markedSaved)
            return QStringLiteral("Lista salvada, %1.").arg(spokenCount(after.rows));
        return after.unsavedChanges ? QStringLiteral("No se pudo salvar la lista, quedan cambios sin salvar.")
                                    : QStringLiteral("No se pudo salvar la lista.");
    case ButtonWork::ReloadPairList:
        return QStringLiteral("Lista recargada, %1%2.")
            .arg(spokenCount(after.rows), after.unsavedChanges ? QStringLiteral(", con cambios sin salvar") : QString());
    }
    // Reached only by a value outside the four enumerators.
    return {};
}
