// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

// What assistive technologies are told beyond Qt's own: the window is a
// dialog whose name tells of unsaved changes, Label4 speaks the chosen type,
// and the window's spoken notice is a notification. Installing twice changes
// nothing.
void installAccessibleInterfaces();
