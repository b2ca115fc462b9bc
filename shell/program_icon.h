// The program's icon: a galaxy drawn by our own engine, kept as a PNG in the source and compiled
// into the program, so that every window shows it in the window manager's title bar and task list.
#pragma once

#include <QIcon>

namespace orv::shell {

// The icon, from the program's compiled-in resources.
QIcon ProgramIcon();

// Gives every window of the application the program's icon; call once the application exists.
void InstallProgramIcon();

}  // namespace orv::shell
