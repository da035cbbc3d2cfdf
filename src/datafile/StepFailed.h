// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <new>
#include <stdexcept>
#include <utility>

// The one failure that a step reports to its caller. A guarded run is a try
// block; its catch is the recovery point.
class StepFailed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Runs a facility's work so that running out of memory, or a text too long for
// its string, fails it as any other failure does: the guarded run around it
// recovers instead of being left half done.
template<typename Work>
decltype(auto) failingAsStep(Work &&work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc &) {
        throw StepFailed("out of memory");
    } catch (const std::length_error &) {
        throw StepFailed("a text too long to hold");
    }
}
