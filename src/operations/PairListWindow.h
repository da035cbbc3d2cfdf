// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/FrontEnd.h"

class DataFile;
class ListBox;
struct WindowValues;

// What the operations touch of the window: the controls that hold the working
// data, the window-level values and the data file.
struct PairListWindow
{
    Form &Form1;
    ListBox &List1;
    ListBox &List2;
    ListBox &List3;
    TextBox &Text1;
    TextBox &Text2;
    Label &Label4;
    Button &Command4;
    WindowValues &values;
    DataFile &dataFile;
};
