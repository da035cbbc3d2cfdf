#pragma once

#include <QFont>

// The classic dialog font at a point size. Debian ships metric-close fonts
// under other names, so the substitutions make every caption fit its control.
inline QFont dialogFont(qreal pointSize)
{
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font("MS Sans Serif");
    font.setPointSizeF(pointSize);
    return font;
}
