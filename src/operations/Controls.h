#pragma once

#include <string>
#include <string_view>

// The controls the operations touch besides the list boxes, as each front end
// gives them. Nothing here fails.

// Text1 and Text2: the words of the next pair.
class TextBox
{
public:
    virtual std::u16string text() const = 0;
    virtual void setText(std::u16string_view text) = 0;

protected:
    ~TextBox() = default;
};

// Label4: its caption is the chosen relation type.
class Label
{
public:
    virtual std::u16string caption() const = 0;
    virtual void setCaption(std::u16string_view caption) = 0;

protected:
    ~Label() = default;
};

// Command4, which "Iniciar datos" disables while it runs.
class Button
{
public:
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~Button() = default;
};

// Form1, as the operations see it: the mark in its title of changes not
// saved, and the program's end.
class Form
{
public:
    virtual void setUnsavedChanges(bool unsaved) = 0;
    // The window goes from the screen and the program ends, without a question,
    // without its closing event and without saving.
    virtual void endProgramAtOnce() = 0;

protected:
    ~Form() = default;
};
