// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

// The data file's code page, one byte per character. The reader decodes with
// the table in Windows1252Table.h; every byte decodes to a character that
// encodes back to the same byte, the five bytes the code page leaves
// unassigned standing for the C1 controls of the same value.
namespace windows1252 {

std::optional<unsigned char> encode(char16_t character);
bool canEncode(char16_t character);

} // namespace windows1252
