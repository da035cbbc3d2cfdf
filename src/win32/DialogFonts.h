// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

#include <map>

// The classic dialog font ("MS Sans Serif", regular, Western) at the window's
// point sizes, for one display's dots per inch; the fonts go with their owner.
class DialogFonts
{
public:
    explicit DialogFonts(UINT dpi)
        : dpi_(dpi)
    {
    }
    ~DialogFonts();
    DialogFonts(const DialogFonts &) = delete;
    DialogFonts &operator=(const DialogFonts &) = delete;

    HFONT at(double pointSize);

private:
    UINT dpi_;
    std::map<double, HFONT> fonts_;
};
