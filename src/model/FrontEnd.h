// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the core asks of a front end, and all it asks: the controls as each
// toolkit gives them, seen through these interfaces. The core holds the
// working data (the three lists' texts and selection, the values beside them,
// the data file); a front end shows it, tells the core what the user did
// through the table of events, and draws. Nothing here fails. A front end's
// control outlives every use the core makes of it.

// What a control's event runs; the front end calls it when its toolkit
// reports the event, and it returns once the event's work is done.
using EventHandler = std::function<void()>;

// What a front end shows of a list box (a ListBox of the core). The list box
// tells it of every change to its items and its selected index, before the
// change's facility returns; the front end tells the list box of a row the
// user selects (ListBox::selectByUser).
class ListBoxView
{
public:
    // Items were appended, from `first` on; the list box holds them already.
    virtual void itemsAppended(int first, int count) = 0;
    // The items from `first` on are about to go; they still hold their texts.
    virtual void itemsRemoving(int first, int count) = 0;
    // Shows the selected index, -1 for none, with its row in view.
    virtual void selectedIndexShown(int index) = 0;

protected:
    ~ListBoxView() = default;
};

// A text box the user types into: Text1 and Text2, the words of the next pair.
class TextBox
{
public:
    // What the box holds now, whole.
    virtual std::u16string text() const = 0;
    // Replaces what the box holds; the core sets only a word's text or none.
    virtual void setText(std::u16string_view text) = 0;

protected:
    ~TextBox() = default;
};

// A caption the core reads and sets: Label4's, the chosen relation type.
class Label
{
public:
    // The caption shown now.
    virtual std::u16string caption() const = 0;
    // Shows the caption in place of the one before.
    virtual void setCaption(std::u16string_view caption) = 0;

protected:
    ~Label() = default;
};

// A button the core enables and disables: Command4, which "Iniciar datos"
// disables while it runs.
class Button
{
public:
    // A disabled button takes no click and no key; enabled again, it takes
    // them as before, the keyboard's focus included.
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~Button() = default;
};

// Form1 itself, as the core sees it.
class Form
{
public:
    // The mark in the title of changes not saved: shown while `unsaved`.
    virtual void setUnsavedChanges(bool unsaved) = 0;
    // The window goes from the screen and the program ends, without a question,
    // without its closing event and without saving.
    virtual void endProgramAtOnce() = 0;

protected:
    ~Form() = default;
};

// What a screen reader is told beyond what the controls say of themselves:
// what a button's work changed on the screen, which no control shows as
// text. A control is named as in the window's table ("Command3", UTF-8), so
// that a toolkit that tells it through the control itself can find it.
class ScreenReader
{
public:
    // Says the text once, as a notification of the named control's work;
    // nothing of it shows on the screen.
    virtual void say(std::string_view control, std::u16string_view text) = 0;
    // What the screen reader reads as the named control's description from
    // now on, with the control.
    virtual void describe(std::string_view control, std::u16string_view description) = 0;

protected:
    ~ScreenReader() = default;
};
