#include "ProgramIcon.h"

QIcon ProgramIcon()
{
    // Scalable, drawn by Qt's SVG icon engine (libqt6svg6) at whatever size is asked for.
    static const QString builtIn = QStringLiteral(":/monthchart/icons/monthchart.svg");
    return QIcon::fromTheme(QString::fromUtf16(kProgramIconName), QIcon(builtIn));
}
