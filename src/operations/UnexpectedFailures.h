// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>

// What a front end's table of events runs: the operation, with a failure that
// no step expects given to `report` (a toolkit's way of telling, on standard
// error or to a debugger), after which the program goes on. Nothing unwinds
// into the toolkit that raised the event.
template<typename Operation, typename Report>
auto reportingUnexpectedFailures(Operation operation, Report report)
{
    return [operation, report] {
        try {
            operation();
        } catch (const std::exception &failure) {
            report(failure.what());
        } catch (...) {
            report("a failure of an unknown kind");
        }
    };
}
