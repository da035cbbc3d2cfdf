// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/DialogFonts.h"

#include "win32/WideText.h"
#include "window/ControlTable.h"

#include <cmath>

DialogFonts::~DialogFonts()
{
    for (const auto &[size, font] : fonts_)
        ::DeleteObject(font);
}

HFONT DialogFonts::at(double pointSize)
{
    if (const auto found = fonts_.find(pointSize); found != fonts_.end())
        return found->second;
    // A negative height asks for the characters' height, as a point size does.
    const auto height = -static_cast<int>(std::lround(pointSize * dpi_ / 72.0));
    // For example, 9 points at 96 dpi give 9 * 96 / 72 = 12, so the height is -12.
    const HFONT font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                     fromUtf8(kDialogFontFamily).c_str());
    fonts_.emplace(pointSize, font);
    return font;
}
