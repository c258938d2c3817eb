// The least a Qt Widgets program with two windows does at start: the yardstick of the program's
// start-up under Wine (wine_startup.py). Two empty top-level windows with the program's sizes
// and places, titled BareMain and BareSub; closing the first ends it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget first;
    first.setWindowTitle(QStringLiteral("BareMain"));
    first.setGeometry(0, 0, 346, 409);
    QWidget second;
    second.setWindowTitle(QStringLiteral("BareSub"));
    second.setGeometry(350, 0, 574, 414);
    first.show();
    second.show();
    return app.exec();
}
