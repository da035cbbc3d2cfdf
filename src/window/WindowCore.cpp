#include "window/WindowCore.h"

#include "operations/UnexpectedFailures.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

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

void WindowCore::assemble(Form &form, TextBox &text1, TextBox &text2, Label &label4, Button &command4)
{
    window_.emplace(PairListWindow{form, list1_, list2_, list3_, text1, text2, label4, command4, values_, dataFile_});
    for (const EventEntry &entry : eventTable()) {
        if (entry.event == ControlEvent::SelectionChange)
            listNamed(entry.control)->onSelectionEvent(handlerOf(entry.control, entry.event));
    }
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
    return reportingUnexpectedFailures([&window, operation = found->operation] { operation(window); }, report_);
}
