// Dorvel.exe: the calendar of dated notes. It takes no command line.
#include <windows.h>

#include "planner/mainwindow/StartProgram.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return planner::mainwindow::StartProgram();
    } catch (...) {
        return 0;
    }
}
