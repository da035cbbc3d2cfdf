// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The window as both front ends build it: its frame, its twenty controls and
// the rule of its word boxes. Places and sizes are pixels at 96 dots per inch.

struct Place
{
    int left;
    int top;
    int width;
    int height;
};

// The client area's place on the screen and its size.
inline constexpr Place kClientArea{167, 98, 488, 396};
// UTF-8; the toolkit shows an asterisk after it while changes are not saved.
inline constexpr const char *kWindowTitle = "Pares de palabras";
// The font that the window's controls ask for, and the window's own size of it.
inline constexpr const char *kDialogFontFamily = "MS Sans Serif";
inline constexpr double kWindowFontPointSize = 8;
// The most of an item's text that a list box shows: a list 145 px wide shows
// about fifty characters, and more would cost time in layout and drawing,
// however long the text. The text itself is kept and saved whole.
inline constexpr std::size_t kMostCharactersShown = 256;

// A colour of the table: the toolkit's usual one, none (the window's ground
// shows through), or a fixed one.
struct Colour
{
    enum class Kind {
        Usual,
        None,
        Fixed
    };
    Kind kind;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// TypeLabel: a label whose caption is the chosen relation type.
enum class ControlKind {
    Label,
    TypeLabel,
    TextBox,
    ListBox,
    Button,
    Picture
};
enum class Border {
    None,
    FlatLine,
    Usual
};
enum class Alignment {
    None,
    Left,
    Centred
};

// One control of the window, as it stands when the window is created.
struct ControlEntry
{
    const char *name;
    ControlKind kind;
    Place place;
    const char *caption; // UTF-8
    double pointSize;    // 0: the window's font
    Colour textColour;
    Colour backgroundColour;
    Border border;
    Alignment alignment;
    int tabPosition;            // -1: none
    const char *accessibleName; // UTF-8; empty: the caption; of a type label, the heading of its spoken name
};

std::span<const ControlEntry> controlTable();
