// Facts about the machine that the window reads: the screen's height and the program's own
// folder. Both can be replaced, so tests can lay the window out for any screen and point it
// at a folder of their own.
#pragma once

#include <QString>

namespace plat {

// Height in pixels of the primary screen.
int screenHeight();
// Replaces the reading; 0 restores the real one.
void setScreenHeightForTesting(int height);

// The folder of the program's own file, without a trailing separator.
QString programFolder();
// Replaces the folder; an empty text restores the real one.
void setProgramFolderForTesting(const QString& folder);

}  // namespace plat
