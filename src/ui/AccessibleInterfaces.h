#pragma once

// What assistive technologies are told beyond Qt's own: the window is a
// dialog, and Label4 speaks the chosen type. Installing twice changes nothing.
void installAccessibleInterfaces();
