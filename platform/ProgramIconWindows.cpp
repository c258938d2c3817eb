#include "ProgramIcon.h"

QIcon ProgramIcon()
{
    // None of Qt's own: Qt gives every window the icon resource inside the program (the .ico of
    // its scalable icon, at the sizes Windows asks for), which Explorer and the task bar show
    // too. Drawing the scalable icon itself would need Qt's SVG icon engine beside the program.
    return {};
}
