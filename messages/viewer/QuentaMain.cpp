// Quenta.exe: the message viewer of the suite.
//   Quenta.exe                                   on its own
//   Quenta.exe "<client title>" x y              shown beside a client's panel
//   Quenta.exe "<client title>" x y <ProgramName> <ServiceId> <BuildDate> <BuildNumber>
//              <BuildTag> "<client folder>"      started hidden by a client
#include <windows.h>

#include "messages/viewer/QuentaApp.h"
#include "platform/win/WideText.h"
#include "suite/CommandLine.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        std::vector<std::string> arguments =
            suite::SplitCommandLine(platform::win::Narrow(GetCommandLineW()));
        if (!arguments.empty()) arguments.erase(arguments.begin());
        return messages::viewer::RunQuenta(arguments);
    } catch (...) {
        return 0;
    }
}
