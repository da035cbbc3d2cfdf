// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Qt's own texts that the user meets, a text box's context menu and the role
// names told to screen readers, in Spanish as every text of the window is.

// Where Qt keeps its translations (Debian's qt6-translations-l10n).
QString qtTranslationsFolder();
// Loads Qt's Spanish translations from the folder into the running
// application; false, changing nothing, when they are not there.
bool installQtTranslations(const QString &folder);
