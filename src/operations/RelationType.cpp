#include "operations/Operations.h"

#include "operations/PairListWindow.h"

#include <QLabel>

#include <array>
#include <utility>

namespace {

using Transition = std::pair<const char *, const char *>;

// The first test that matches ends the step, so one click moves one letter;
// any other caption stays as it is.
void stepCaption(QLabel &label, const std::array<Transition, 3> &transitions)
{
    for (const auto &[before, after] : transitions) {
        if (label.text() == QLatin1String(before)) {
            label.setText(QLatin1String(after));
            return;
        }
    }
}

} // namespace

void NextRelationType(PairListWindow &window)
{
    stepCaption(window.Label4, {{{"r", "c"}, {"c", "s"}, {"s", "r"}}});
}

void PreviousRelationType(PairListWindow &window)
{
    stepCaption(window.Label4, {{{"r", "s"}, {"s", "c"}, {"c", "r"}}});
}
