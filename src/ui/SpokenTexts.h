#pragma once

#include <QString>

// What a screen reader is told, in Spanish and briefly: what a sighted user
// reads off the window.

// "casa, hogar": a row's two words, an empty one said as "vacía".
QString spokenWords(const QString &word1, const QString &word2);
// "casa, hogar, sinónimo": the words and the type's meaning. A type that is
// none of the three is said as it stands.
QString spokenPair(const QString &word1, const QString &word2, const QString &type);
// "1 par", "3 pares"
QString spokenCount(int rows);

// What the window shows that a button's work changes.
struct ShownState
{
    int rows = 0;
    QString selectedWords; // "alto, bajo"; empty when no row is selected
    QString lastWords;     // of the last row; empty when there is none
    bool bothWordsTyped = false;
    bool unsavedChanges = false; // the title's asterisk
    // The work found the list saved, as only a save that replaced the file
    // does: the title can show no asterisk before or after a refused save.
    bool markedSaved = false;
};

enum class ButtonWork {
    AddPair,
    DeleteSelectedPair,
    SavePairList,
    ReloadPairList
};

// What changed from before to after the work, as a sighted user sees it.
QString spokenResult(ButtonWork work, const ShownState &before, const ShownState &after);
