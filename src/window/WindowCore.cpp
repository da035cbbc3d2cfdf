// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "window/WindowCore.h"

#include "operations/UnexpectedFailures.h"
#include "window/ControlTable.h"
#include "window/SpokenTexts.h"
#include "window/TypeLabelName.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

struct ToldWork
{
    std::string_view button;
    ButtonWork work;
};

// The buttons whose work a sighted user sees in the lists and the title.
constexpr std::array kToldWorks{ToldWork{"Command1", ButtonWork::AddPair}, ToldWork{"Command2", ButtonWork::DeleteSelectedPair},
                                ToldWork{"Command3", ButtonWork::SavePairList}, ToldWork{"Command4", ButtonWork::ReloadPairList}};
// The buttons whose work a sighted user sees in the type label.
constexpr std::array<std::string_view, 2> kTypeButtons{"Command5", "Command6"};

const char *typeLabelHeading()
{
    const auto entries = controlTable();
    return std::ranges::find(entries, ControlKind::TypeLabel, &ControlEntry::kind)->accessibleName;
}

} // namespace

WindowCore::WindowCore(ProgramFolder programFolder, Report report)
    : dataFile_(std::move(programFolder))
    , report_(std::move(report))
{
}

ListBox *WindowCore::listNamed(std::string_view name)
{
    if (name == "List1")
        return &list1_;
    if (name == "List2")
        return &list2_;
    if (name == "List3")
        return &list3_;
    return nullptr;
}

void WindowCore::assemble(Form &form, TextBox &text1, TextBox &text2, Label &label4, Button &command4, ScreenReader &reader)
{
    form_.emplace(form);
    reader_ = &reader;
    window_.emplace(PairListWindow{*form_, list1_, list2_, list3_, text1, text2, label4, command4, values_, dataFile_});
    for (const EventEntry &entry : eventTable()) {
        if (entry.event == ControlEvent::SelectionChange)
            listNamed(entry.control)->onSelectionEvent(handlerOf(entry.control, entry.event));
    }
    describeTypeButtons();
}

// Asked for before assemble, it is a fault of the program itself.
PairListWindow &WindowCore::pairListWindow()
{
    if (!window_)
        throw std::logic_error("the window is not assembled yet");
    return *window_;
}

EventHandler WindowCore::handlerOf(std::string_view control, ControlEvent event)
{
    const auto entries = eventTable();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const EventEntry &entry) { return entry.control == control && entry.event == event; });
    if (found == entries.end())
        return {};
    PairListWindow &window = pairListWindow();
    return reportingUnexpectedFailures(toldWhenDone(found->control, [&window, operation = found->operation] { operation(window); }),
                                       report_);
}

std::u16string WindowCore::chosenTypeName()
{
    return typeLabelName(typeLabelHeading(), pairListWindow().Label4.caption());
}

// A work that fails tells nothing: what it changed is not what it would have.
// What the screen reader cannot be told keeps no work from being done.
EventHandler WindowCore::toldWhenDone(const char *control, EventHandler work)
{
    const std::string_view name = control;
    if (const auto told = std::ranges::find(kToldWorks, name, &ToldWork::button); told != kToldWorks.end()) {
        return [this, control, buttonWork = told->work, work = std::move(work)] {
            std::optional<ShownState> before;
            reportingUnexpectedFailures([&] { before = shownState(pairListWindow(), form_->hasUnsavedChanges()); }, report_)();
            form_->forgetSavedMark();
            work();
            if (!before)
                return;
            ShownState after = shownState(pairListWindow(), form_->hasUnsavedChanges());
            after.markedSaved = form_->markedSaved();
            reader_->say(control, spokenResult(buttonWork, *before, after));
        };
    }
    if (std::ranges::find(kTypeButtons, name) != kTypeButtons.end()) {
        return [this, control, work = std::move(work)] {
            work();
            describeTypeButtons();
            reader_->say(control, chosenTypeName());
        };
    }
    return work;
}

// Either type button is read with the type it changes.
void WindowCore::describeTypeButtons()
{
    const std::u16string name = chosenTypeName();
    for (const std::string_view button : kTypeButtons)
        reader_->describe(button, name);
}
