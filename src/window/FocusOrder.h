// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

struct ControlEntry;

// The controls that take the keyboard's focus: the lists, the text boxes and
// the buttons.
bool takesFocus(const ControlEntry &entry);
// Those controls in the order Tab moves through them, the first one the
// focus's at the start.
std::vector<const ControlEntry *> focusOrder();
