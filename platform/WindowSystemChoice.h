#pragma once

// Chooses the window system before Qt opens one: sets QT_QPA_PLATFORM where the program prefers
// a platform of its own to Qt's default. Runs before QApplication reads the environment.
void PrepareWindowSystem(int argc, char** argv);
