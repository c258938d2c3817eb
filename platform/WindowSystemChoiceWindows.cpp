#include "WindowSystemChoice.h"

// Windows has one window system, and it lets a program place its windows: Qt's own choice is the
// right one. (An X display that Wine passes on is not Windows'.)
void PrepareWindowSystem(int, char**) {}
