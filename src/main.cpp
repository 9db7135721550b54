/*
 * Starts the application, shows the first program window and runs the event loop until it ends.
 */
#include "app/kalmoapplication.h"
#include "app/programwindows.h"
#include "app/mainwindow.h"

int main(int argc, char *argv[])
{
    KalmoApplication app(argc, argv);
    ProgramWindows windows;
    windows.form1().show();
    return app.exec();
}
