// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Record.h"

#include <string>

// Appends one record as the data file holds it: three quoted fields, CR LF.
// Throws StepFailed, leaving bytes as they were, when a text holds a character
// that Windows-1252 cannot hold.
void appendRecord(std::string &bytes, const Record &record);
