// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

// What a file has beyond its bytes and its mode, as Linux keeps it.

// Gives the new file the old one's access ACL and its user and security
// extended attributes, and no access ACL when the old one has none (the
// folder's default ACL may have given it one). Throws StepFailed when the file
// system refuses any of them.
void copyExtendedAttributes(int oldFile, int newFile);

// True for a folder or file marked append-only or immutable (chattr +a, +i):
// nothing in it, or it, can be renamed or removed, root included.
bool refusesRenames(int descriptor);
