// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "datafile/DataFile.h"
#include "datafile/ProgramFolder.h"
#include "model/FrontEnd.h"
#include "model/ListBox.h"
#include "model/WindowValues.h"
#include "operations/PairListWindow.h"
#include "window/EventTable.h"
#include "window/WatchedForm.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The window's working data and its wiring, the same for every front end:
// the three lists, the values beside them and the data file; the window the
// operations take, made of them and of the front end's controls; what each
// event of the table runs; and what a screen reader hears of the buttons.
class WindowCore
{
public:
    // How the front end reports a failure that no step expects (a toolkit's
    // way of telling, on standard error or to a debugger).
    using Report = std::function<void(const char *what)>;

    WindowCore(ProgramFolder programFolder, Report report);
    WindowCore(const WindowCore &) = delete;
    WindowCore &operator=(const WindowCore &) = delete;

    // The list box that the table's control of this name shows; nullptr for a
    // control that shows none.
    ListBox *listNamed(std::string_view name);
    // Once the front end has made its controls: the window the operations
    // take, each list's selection event as the table says, and the type
    // buttons described by the chosen type.
    void assemble(Form &form, TextBox &text1, TextBox &text2, Label &label4, Button &command4, ScreenReader &reader);
    PairListWindow &pairListWindow();
    WindowValues &values() { return values_; }
    DataFile &dataFile() { return dataFile_; }

    // What the event of the control runs, with a failure that no step
    // expects reported, after which the program goes on; nothing unwinds into
    // the toolkit that raised the event. A button's work then tells the
    // screen reader what it changed. Empty for an event the table lacks.
    EventHandler handlerOf(std::string_view control, ControlEvent event);
    // What a screen reader calls the type label now: "Tipo elegido: c, lo
    // contrario".
    std::u16string chosenTypeName();

private:
    EventHandler toldWhenDone(const char *control, EventHandler work);
    void describeTypeButtons();

    ListBox list1_;
    ListBox list2_;
    ListBox list3_;
    WindowValues values_;
    DataFile dataFile_;
    Report report_;
    std::optional<WatchedForm> form_;
    ScreenReader *reader_ = nullptr;
    std::optional<PairListWindow> window_;
};
