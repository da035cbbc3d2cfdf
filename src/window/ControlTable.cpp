// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/ControlTable.h"

#include "model/RelationTypes.h"

#include <array>

namespace {

using enum ControlKind;

// Lays the window out as constant data, one row a control, ordered by top edge and then by left,
// and hands it out as a read-only view. Tab positions do not follow that order: the lists hold 0
// to 2, the headings above them 3 to 5, and each position from 0 to 18 occurs once, the picture
// having none. The legend rows take their captions from kRelationTypes by index, so that table
// needs at least three entries. Neighbouring legend boxes overlap by a pixel: Label5, 17 high from
// 304, ends on 320, where Label6 starts.
constexpr Colour fixed(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return {Colour::Kind::Fixed, red, green, blue};
}

// The zeros here are fillers and do not mean black: the kind alone tells that no fixed colour is
// asked for.
constexpr Colour kUsual{Colour::Kind::Usual, 0, 0, 0};
constexpr Colour kTransparent{Colour::Kind::None, 0, 0, 0};
// Components run red, green, blue, from 0x00 to 0xFF; 0x40 is 64 of 255, about a quarter of full
// strength.
constexpr Colour kWhite = fixed(0xFF, 0xFF, 0xFF);
constexpr Colour kBlue = fixed(0x00, 0x00, 0xFF);
constexpr Colour kRed = fixed(0xFF, 0x00, 0x00);
constexpr Colour kDarkNavy = fixed(0x00, 0x00, 0x40);
constexpr Colour kLightYellow = fixed(0xFF, 0xFF, 0xC0);
constexpr Colour kLightOrange = fixed(0xFF, 0xE0, 0xC0);
constexpr Colour kDarkPurple = fixed(0x40, 0x00, 0x40);

constexpr Alignment kCentred = Alignment::Centred;
constexpr Alignment kLeft = Alignment::Left;

// Captions keep their blanks: the legend centres them, trailing blanks counted.
// The legend explains the relation types in their table's order.
const std::array kTable{
    ControlEntry{"Label1", Label, {48, 24, 97, 25}, "Palabra 1ª :", 12, kWhite, kTransparent, Border::None, kCentred, 3, ""},
    ControlEntry{"Label2", Label, {232, 24, 97, 25}, "Palabra 2ª :", 12, kWhite, kTransparent, Border::None, kCentred, 4, ""},
    ControlEntry{"Label3", Label, {376, 24, 105, 25}, "Tipo:", 12, kWhite, kTransparent, Border::None, kCentred, 5, ""},
    ControlEntry{"List1", ListBox, {24, 48, 145, 212}, "", 9.75, kBlue, kLightYellow, Border::Usual, kLeft, 0, "Palabra 1ª"},
    ControlEntry{"List2", ListBox, {208, 48, 145, 212}, "", 9.75, kBlue, kLightYellow, Border::Usual, kLeft, 1, "Palabra 2ª"},
    ControlEntry{"List3", ListBox, {392, 48, 73, 212}, "", 9.75, kRed, kLightOrange, Border::Usual, kLeft, 2, "Tipo"},
    ControlEntry{"Text1", TextBox, {24, 272, 145, 25}, "", 9.75, kDarkNavy, kWhite, Border::Usual, kLeft, 10, "Palabra 1ª"},
    ControlEntry{"Text2", TextBox, {208, 272, 145, 25}, "", 9.75, kDarkNavy, kWhite, Border::Usual, kLeft, 11, "Palabra 2ª"},
    ControlEntry{"Label4", TypeLabel, {392, 272, 25, 25}, "r", 12, kRed, kWhite, Border::FlatLine, kCentred, 12, "Tipo elegido"},
    ControlEntry{"Command5", Button, {416, 272, 25, 25}, "<", 0, kUsual, kUsual, Border::Usual, kCentred, 13, "Tipo anterior"},
    ControlEntry{"Command6", Button, {440, 272, 25, 25}, ">", 0, kUsual, kUsual, Border::Usual, kCentred, 14, "Tipo siguiente"},
    ControlEntry{"Image1", Picture, {200, 304, 177, 73}, "", 0, kUsual, kUsual, Border::FlatLine, Alignment::None, -1, "Pares de palabras"},
    ControlEntry{"Label5", Label, {392, 304, 73, 17}, kRelationTypes[0].legendCaption, 0, kRed, kDarkPurple, Border::FlatLine, kCentred, 16, ""},
    ControlEntry{"Command1", Button, {24, 320, 73, 25}, "Añadir", 0, kUsual, kUsual, Border::Usual, kCentred, 6, ""},
    ControlEntry{"Command3", Button, {112, 320, 73, 25}, "Salvar datos", 0, kUsual, kUsual, Border::Usual, kCentred, 8, ""},
    ControlEntry{"Label6", Label, {392, 320, 73, 17}, kRelationTypes[1].legendCaption, 0, kRed, kDarkPurple, Border::FlatLine, kCentred, 17, ""},
    ControlEntry{"Label7", Label, {392, 336, 73, 17}, kRelationTypes[2].legendCaption, 0, kRed, kDarkPurple, Border::FlatLine, kCentred, 18, ""},
    ControlEntry{"Command2", Button, {24, 352, 73, 25}, "Eliminar", 0, kUsual, kUsual, Border::Usual, kCentred, 7, ""},
    ControlEntry{"Command4", Button, {112, 352, 73, 25}, "Iniciar datos", 0, kUsual, kUsual, Border::Usual, kCentred, 9, ""},
    ControlEntry{"Command7", Button, {392, 352, 73, 25}, "Salir", 0, kUsual, kUsual, Border::Usual, kCentred, 15, ""},
};

} // namespace

std::span<const ControlEntry> controlTable()
{
    // The array converts to a span without copying its rows. It lives as long as the program, so
    // callers may keep the span and the pointers in it; the length follows from the rows listed.
    return kTable;
}
