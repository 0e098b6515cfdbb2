// How the desktop knows the program: the name of its desktop entry, through which docks,
// task bars and Wayland compositors match its windows with its menu entry and icon, and the
// icon of its windows.
#pragma once

#include <QString>

namespace plat {

// The desktop id, the name of the desktop entry without ".desktop".
QString desktopId();

// Gives the application its desktop entry's name and the window icon built into the
// program (the same pictures that the install puts in the icon theme). Call once the
// application object exists.
void setDesktopIdentity();

}  // namespace plat
