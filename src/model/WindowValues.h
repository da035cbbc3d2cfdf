// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/LoadBuffer.h"
#include "model/PairListSize.h"

#include <optional>

// Empty until a read of the data file reaches its end; then the number of
// records it read. Empty counts as 0 in arithmetic.
class RecordCount
{
public:
    bool isEmpty() const { return !count_; }
    int value() const { return count_.value_or(0); }
    void set(int count) { count_ = count; }

private:
    std::optional<int> count_;
};

// The three values the window keeps beside its controls.
struct WindowValues
{
    LoadBuffer loadBuffer;
    RecordCount recordCount;
    // The index of the last row of the pair list. It is 0, not -1, until the
    // first load sets it: no operation can run before that load, so the value
    // is never read while it is wrong.
    LastRowIndex lastRow = 0;
};
