/*
 * Creates the main form and makes Run's result the exit code.
 */
#include "TApplication.h"
#include "uFrmMain.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.Initialize();
    app.CreateForm(FrmMain);
    return app.Run();
}
