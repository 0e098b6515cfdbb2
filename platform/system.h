// Facts about the machine that the window reads: the screen's height and the program's own
// folder. Both can be replaced, so tests can lay the window out for any screen and point it
// at a folder of their own.
//
// The program's folder is where its themes and manuals are: beside the program's own file
// in the build tree, and the program's data folder (share/rimbul) once installed, reached
// from the installed program's file so that any install prefix works.
#pragma once

#include <QString>

namespace plat {

// Height in pixels of the primary screen.
int screenHeight();
// Replaces the reading; 0 restores the real one.
void setScreenHeightForTesting(int height);

// The folder of the program's themes and manuals, without a trailing separator.
QString programFolder();
// The rule behind it for a program whose file lies in executableDir: the data folder at
// dataFromExecutable (a path relative to executableDir) when that folder exists, else
// executableDir itself.
QString programFolderFor(const QString& executableDir, const QString& dataFromExecutable);
// Replaces the folder; an empty text restores the real one.
void setProgramFolderForTesting(const QString& folder);

}  // namespace plat
