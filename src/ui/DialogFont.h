// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "window/ControlTable.h"

#include <QFont>

// The classic dialog font at a point size. Debian ships metric-close fonts
// under other names, so the substitutions make every caption fit its control.
inline QFont dialogFont(qreal pointSize)
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(kDialogFontFamily, {"Liberation Sans", "Arimo", "DejaVu Sans"});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(kDialogFontFamily);
    font.setPointSizeF(pointSize);
    return font;
}
