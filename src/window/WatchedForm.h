// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/FrontEnd.h"

// The front end's Form as the operations reach it, watched on the way for
// what a screen reader hears of a button's work: the unsaved mark the title
// shows, and whether the work found the list saved, which the title cannot
// show when it had no mark before.
class WatchedForm final : public Form
{
public:
    explicit WatchedForm(Form &shown)
        : shown_(shown)
    {
    }

    void setUnsavedChanges(bool unsaved) override
    {
        unsaved_ = unsaved;
        markedSaved_ = !unsaved;
        shown_.setUnsavedChanges(unsaved);
    }
    void endProgramAtOnce() override { shown_.endProgramAtOnce(); }

    bool hasUnsavedChanges() const { return unsaved_; }
    // Whether the mark was last cleared, since forgetSavedMark.
    bool markedSaved() const { return markedSaved_; }
    // Before a work, which marks the list saved anew or not at all.
    void forgetSavedMark() { markedSaved_ = false; }

private:
    Form &shown_;
    bool unsaved_ = false;
    bool markedSaved_ = false;
};
