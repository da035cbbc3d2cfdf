// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <span>

struct PairListWindow;

// What happens to a control, as every front end reports it: the window's
// first show (Form1's load), a button's click, a list's selection event.
enum class ControlEvent {
    Load,
    Click,
    SelectionChange
};

// One row of the table of events: which event of which control runs which
// operation. An event the table does not list runs nothing.
struct EventEntry
{
    const char *control;
    ControlEvent event;
    void (*operation)(PairListWindow &window);
};

std::span<const EventEntry> eventTable();
