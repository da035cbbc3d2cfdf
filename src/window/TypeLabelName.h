// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// What a screen reader calls the type label (Label4): its heading, the chosen
// type and that type's meaning, "Tipo elegido: c, lo contrario"; a caption
// that is no relation type is said as it stands. The heading is the table's
// accessible name of the label, in UTF-8.
std::u16string typeLabelName(std::string_view heading, std::u16string_view caption);

// A text of the window's tables, which are UTF-8 and hold only whole
// characters, as the core's UTF-16.
std::u16string fromTableText(std::string_view utf8);
